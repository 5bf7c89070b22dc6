#include "core/messages.h"

namespace core {

std::string directoryMissing(const std::string &dir)
{
    return "El directorio \"" + dir + "\" no existe";
}

std::string fileMissing(const std::string &name, const std::string &dir)
{
    return "El archivo \"" + name + "\" No se encuentra en el el directorio \"" + dir;
}

std::string refusedKeyFile(const std::string &name)
{
    return "El fichero: \"" + name + "\", no es un fichero válido y no será procesado.";
}

std::string keysGenerated(int count)
{
    return std::to_string(count) + " claves RSA generadas con éxito!";
}

} // namespace core
