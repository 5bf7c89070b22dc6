#pragma once

#include <string>

namespace core {

// The program's texts, shown to the user as they are.

inline constexpr const char *generationError = "Error en la generación de claves RSA!";
inline constexpr const char *defaultNameNotice = "El nombre por defecto será: clavexxx.txt";
inline constexpr const char *confirmationText =
    "El fichero que tratas de ejecutar no es el esperado. No se va a ejecutar el fichero "
    "\"openssl\". Esta acción podría desestabilizar el sistema";
inline constexpr const char *confirmationCaption = "Advertencia de fichero a ejecutar";
inline constexpr const char *aboutItem = "Acerca de Vintrelo";
inline constexpr const char *defaultBaseName = "clave";

std::string directoryMissing(const std::string &dir);
std::string fileMissing(const std::string &name, const std::string &dir);
std::string refusedKeyFile(const std::string &name);
std::string keysGenerated(int count);

} // namespace core
