#pragma once

namespace engine {

// While one lives, PlayerPrefs writes are gathered; when the outermost ends
// they go to the store in one transaction, so a crash or a failed write
// leaves all of them or none. Reads in between see the gathered values.
class PrefsTransaction {
  public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;
};

}  // namespace engine
