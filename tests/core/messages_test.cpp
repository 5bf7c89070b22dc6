#include "core/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, ExactTexts)
{
    const struct
    {
        std::string actual;
        std::string expected;
    } cases[] = {
        {core::directoryMissing("/home/ana/claves"),
         "El directorio \"/home/ana/claves\" no existe"},
        {core::fileMissing("openssl", "/usr/bin/"),
         "El archivo \"openssl\" No se encuentra en el el directorio \"/usr/bin/"},
        {core::refusedKeyFile("clave001.txt"),
         "El fichero: \"clave001.txt\", no es un fichero válido y no será procesado."},
        {core::keysGenerated(12), "12 claves RSA generadas con éxito!"},
        {core::keysGenerated(0), "0 claves RSA generadas con éxito!"},
        {core::generationError, "Error en la generación de claves RSA!"},
        {core::confirmationText,
         "El fichero que tratas de ejecutar no es el esperado. No se va a ejecutar el fichero "
         "\"openssl\". Esta acción podría desestabilizar el sistema"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

} // namespace
