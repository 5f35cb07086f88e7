/*
 * Escapes a string one byte at a time, so a multi-byte UTF-8 character becomes several %XX groups
 * and a '%' already present is escaped again.
 */
#include "engine/platform/UrlEncoding.h"

namespace engine {

std::string UrlEncoding::EncodeComponent(const std::string& value) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char raw : value) {
        // Keeps bytes from 0x80 up non-negative, so both table indexes stay within 0..15.
        const auto c = static_cast<unsigned char>(raw);
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += raw;
            continue;
        }
        encoded += '%';
        encoded += HEX[c >> 4];
        encoded += HEX[c & 0x0F];
    }
    return encoded;
}

}  // namespace engine
