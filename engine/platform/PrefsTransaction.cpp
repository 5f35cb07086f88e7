/*
 * Ties a batch of preference writes to a scope, so leaving it by return or exception also ends the
 * batch.
 */
#include "engine/platform/PrefsTransaction.h"

#include "engine/platform/PlayerPrefs.h"

namespace engine {

PrefsTransaction::PrefsTransaction() {
    PlayerPrefs::BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
    PlayerPrefs::EndTransaction();
}

}  // namespace engine
