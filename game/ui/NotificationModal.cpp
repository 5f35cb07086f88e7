#include "game/ui/NotificationModal.h"

void NotificationModal::Open() {
    Modal::Open();
    // Under an inactive parent the object stays inactive, and no routine can run.
    if (IsActiveAndEnabled()) StartCoroutine(CloseLater());
}

engine::Routine NotificationModal::CloseLater() {
    co_await engine::WaitForSecondsRealtime(SHOWN_SECONDS);
    Close();
}
