#pragma once

#include <string>
#include <vector>

namespace core {

// The first line of a key that openssl writes in the traditional (PKCS#1) format.
inline constexpr const char *keyBeginLine = "-----BEGIN RSA PRIVATE KEY-----";
// The last line of such a key.
inline constexpr const char *keyEndLine = "-----END RSA PRIVATE KEY-----";

// Whether the file holds a whole key: keyBeginLine as its first line and keyEndLine as its last,
// lines read as LineReader reads them. openssl exits with 0 even when the disk fills up under it,
// leaving the file empty or cut short; a file that cannot be read holds no key either.
bool holdsWholeKey(const std::string &path);

// The file name of the program the user must point us to.
inline constexpr const char *expectedExecutable = "openssl";

// base + number with at least three digits + ".txt": ("clave", 7) gives "clave007.txt".
std::string keyFileName(const std::string &base, int number);

// The name of the text dump written for a key file.
std::string dumpName(const std::string &keyFileName);

// Arguments of `openssl genrsa`; traditional asks OpenSSL 3 for the PKCS#1 format.
std::vector<std::string> genrsaArguments(const std::string &keyFile, const std::string &size,
                                         bool traditional);

// Arguments of `openssl rsa` that dump the key as text.
std::vector<std::string> rsaArguments(const std::string &keyPath, const std::string &dumpName);

// Whether the output of `openssl version` names OpenSSL 3 or later, which writes PKCS#8
// unless told -traditional.
bool needsTraditional(const std::string &versionOutput);

} // namespace core
