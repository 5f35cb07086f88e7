#pragma once

#include <string>

namespace engine {

// Percent-encoding of values put into addresses: every byte but the
// unreserved letters, digits and "-._~" becomes %XX, so an id holding "/",
// "?", "&", "#" or a space stays one path segment or one query value.
class UrlEncoding {
  public:
    static std::string EncodeComponent(const std::string& value);
};

}  // namespace engine
