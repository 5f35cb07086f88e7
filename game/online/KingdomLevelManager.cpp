/*
 * Runs a kingdom level as an attack or an attack back and settles its result with the server. Win
 * fixes finalTime and branches on the attack-back flag in StaticDTO. A first try can be traded for
 * a second through an advert and a scene reload; its time waits in StaticDTO so that the better
 * one is sent. Finish requests share a FinishSend and run on LastingRequestHost, so they go on
 * being resent after the level is left. Stop requests run on the controller, and success and error
 * both lead out.
 */
#include "game/online/KingdomLevelManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/level/Level.h"
#include "game/online/HTTPUtils.h"
#include "game/online/ServerJson.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/LastingRequestHost.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/AudioManager.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"

// One finish request and its resends, shared by the callbacks that outlive
// the controller.
struct KingdomLevelManager::FinishSend {
    // Becomes empty when the controller is destroyed, so it is looked up again at each use.
    engine::Ref<KingdomLevelManager> controller;
    bool attackBack = false;
    std::string url;
    std::string body;
    // Runs when the server has settled the attack, while the controller lives.
    std::function<void()> action;
    // Counts the sends, the first included: it is 1 when the first answer arrives.
    int retries = 0;
};

namespace {
AudioManager* Sound() {
    return AudioManager::singleton.Get();
}

// The list must not be empty, and the range's upper bound has to be exclusive for the index to
// stay inside it.
const std::string& RandomEntry(const std::vector<std::string>& entries) {
    return entries[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(entries.size())))];
}

std::string Time(float seconds) {
    return Utils::GetTimeMMSSMMM(seconds);
}

std::string MyId() {
    return CustomPlayerPrefs::GetCachedPlayerId().value_or("");
}

// Waits in real time, so a time scale of 0 does not hold the resend back.
engine::Routine ResendLater(std::function<void()> resend, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    resend();
}
}  // namespace

// --- the level controller's steps ---------------------------------------------------------------

void KingdomLevelManager::SetUpLevel() {
    // The shared resume and pause steps then work on this mode's own menu.
    if (pauseMenuKingdom.Get()) pauseMenu = pauseMenuKingdom;
    LevelManager::SetUpLevel();
    const engine::Ref<KingdomLevelManager> self(this);
    // Holds a Ref and not `this`, so a callback that comes after the controller is gone does
    // nothing.
    secondChanceCallback = [self] {
        if (KingdomLevelManager* manager = self.Get()) manager->SecondChanceEarned();
    };
}

// Counts up from zero: the player's time is the result here, and the shorter one wins.
void KingdomLevelManager::EnableTimer() {
    countDownDirection = 1;
    timerSeconds = 0.0f;
    timerEnabled = true;
    ShowTimerLabel();
}

void KingdomLevelManager::Pause() {
    DisableTouch();
    engine::Time::timeScale = 0.0f;
    if (engine::GameObject* menu = pauseMenuKingdom.Get()) menu->SetActive(true);
}

// Does nothing in this mode: it neither reloads the scene nor touches the timer.
void KingdomLevelManager::Retry() {}

void KingdomLevelManager::Restart() {
    CustomSceneManager::ReloadScene();
}

void KingdomLevelManager::Quit() {
    // Undoes the scale of 0 set by Pause. The server hears of the quit only once the player
    // confirms it in the popup.
    engine::Time::timeScale = 1.0f;
    ShowKingdomQuitModal();
}

void KingdomLevelManager::Win() {
    // Time runs on behind the popups; only the time of the win counts.
    finalTime = timerSeconds;
    if (StaticDTO::GetKingdomAttackBack()) {
        WinAttackBack();
    } else {
        WinAttack();
    }
}

// Keeps the first try's time under the mode's own entry and reloads the level. The time must be
// stored before Restart, because finalTime goes away with this controller while StaticDTO lasts
// across scenes.
void KingdomLevelManager::SecondChanceEarned() {
    if (TwoButtonsPopUp* popup = twoButtonsPopUp.Get()) popup->Close();
    engine::Time::timeScale = 1.0f;
    if (AudioManager* sound = Sound()) sound->Resume();
    if (StaticDTO::GetKingdomAttackBack()) {
        StaticDTO::SetKingdomAttackBackTime(finalTime);
    } else {
        StaticDTO::SetKingdomAttackTime(finalTime);
    }
    Restart();
}

void KingdomLevelManager::OnSecondChanceAdFailed() {
    // The first try has been won: a failed advert must not take it away, so
    // the way out sends the first try's time instead of leaving without it.
    if (AudioManager* sound = Sound()) sound->Resume();
    TwoButtonsPopUp* popup = GetTwoButtonsPopUp();
    if (!popup) return;
    const engine::Ref<KingdomLevelManager> self(this);
    popup->SetTitle(PurloCatConstants::OH_OH);
    popup->SetTitleGradient(redGradient);
    popup->SetMessage(AD_FAILED_MESSAGE);
    popup->SetOkButtonText(PurloCatConstants::RETRY);
    // Retry asks for the advert again; the first try's time stays in finalTime meanwhile.
    popup->SetOkCallBack([self] {
        if (KingdomLevelManager* manager = self.Get()) manager->RetrySecondChanceAd();
    });
    popup->SetCloseButtonText(FINISH_ATTACK);
    const engine::Ref<TwoButtonsPopUp> shown(popup);
    popup->SetCloseCallBack([self, shown] {
        if (TwoButtonsPopUp* open = shown.Get()) open->Close();
        KingdomLevelManager* manager = self.Get();
        if (!manager) return;
        // Leave is passed as the request's action, so the level is left only when the server has
        // settled the attack.
        if (StaticDTO::GetKingdomAttackBack()) {
            manager->FinishAttackBack(manager->finalTime, &KingdomLevelManager::Leave);
        } else {
            manager->FinishAttack(manager->finalTime, &KingdomLevelManager::Leave);
        }
    });
    popup->Show();
}

// --- stopping ----------------------------------------------------------------------------------

std::string KingdomLevelManager::RegionPath(const std::string& action) const {
    // For region 3 and "stop-attack" the path ends in "/regions/3/stop-attack", after the escaped
    // kingdom id. The action is inserted as it is, so callers pass plain path text.
    return PurloCatConstants::KINGDOMS_ENDPOINT() + "/" +
           HTTPUtils::Escape(StaticDTO::GetAttackKingdomId().value_or("")) + "/regions/" +
           std::to_string(StaticDTO::GetAttackRegionId()) + "/" + action;
}

void KingdomLevelManager::StopAttackOrAttackback() {
    if (StaticDTO::GetKingdomAttackBack()) {
        StopAttackBack();
    } else {
        StopAttack();
    }
}

void KingdomLevelManager::StopAttack() {
    StopAttackRequestDTO body;
    body.attackerId = MyId();
    const engine::Ref<KingdomLevelManager> self(this);
    // Serves as both the success and the error callback, so a failed stop request does not hold
    // the player in the level.
    const auto leave = [self] {
        if (KingdomLevelManager* manager = self.Get()) manager->FinishAttackBack();
    };
    HTTPUtils::Patch(
        this, RegionPath("stop-attack"), ServerJson::Write(body), leave,
        [leave](const engine::HttpExchange*) { leave(); }, true);
}

// Works like StopAttack, but sends a fixed body without the player's id.
void KingdomLevelManager::StopAttackBack() {
    const engine::Ref<KingdomLevelManager> self(this);
    const auto leave = [self] {
        if (KingdomLevelManager* manager = self.Get()) manager->FinishAttackBack();
    };
    HTTPUtils::Patch(
        this, RegionPath("stop-attack-back"), PurloCatConstants::EMPTY_JSON, leave,
        [leave](const engine::HttpExchange*) { leave(); }, true);
}

// Sends nothing, unlike the overload that takes a time: it only hides the pause menu and leaves.
void KingdomLevelManager::FinishAttackBack() {
    if (engine::GameObject* menu = pauseMenuKingdom.Get()) menu->SetActive(false);
    Leave();
}

// Uses no controller state, which lets it serve directly as a popup callback or as a finish
// request's action.
void KingdomLevelManager::Leave() {
    AdMob::ShowInterstitialOrRun([] { CustomSceneManager::LoadKingdomMenu(); });
}

// --- winning -----------------------------------------------------------------------------------

void KingdomLevelManager::WinAttack() {
    // The chance is spent when the offer is shown, not when it is accepted. Nothing is sent yet:
    // the popup's buttons decide between another try and finishing with this time.
    if (kingdomSecondChance) {
        kingdomSecondChance = false;
        ShowKingdomSecondChanceModal();
        return;
    }
    // A second try can only improve the result: 42.5 seconds after a first try of 40.0 still sends
    // 40.0.
    const float best = std::min(finalTime, StaticDTO::GetKingdomAttackTime());
    // No action is needed on success, because the result popup's own button leaves the level.
    FinishAttack(best, nullptr);
    ShowKingdomFinishAttackModal();
    ShowFinishAssets(true);
}

void KingdomLevelManager::WinAttackBack() {
    const float attackerTime = StaticDTO::GetKingdomBestAttackerTime();
    if (kingdomSecondChance) {
        // A first try that already matches or beats the attacker is sent at once, with no second
        // chance offered. A tie counts as a win.
        if (finalTime <= attackerTime) {
            FinishAttackBack(finalTime, nullptr);
            ShowKingdomFinishAttackBackModal(finalTime, true);
            ShowFinishAssets(true);
            return;
        }
        kingdomSecondChance = false;
        ShowKingdomAttackBackSecondChanceModal();
        return;
    }
    const float best = std::min(finalTime, StaticDTO::GetKingdomAttackBackTime());
    // Against an attacker's 30.0 seconds, tries of 33.0 and 29.5 give a best of 29.5 and a win;
    // 33.0 and 31.0 give 31.0 and a loss.
    const bool won = best <= attackerTime;
    FinishAttackBack(best, nullptr);
    ShowKingdomFinishAttackBackModal(best, won);
    ShowFinishAssets(won);
}

void KingdomLevelManager::ShowFinishAssets(bool won) {
    if (!won) {
        if (AudioManager* sound = Sound()) sound->PlayGameOver();
        return;
    }
    if (AudioManager* sound = Sound()) sound->PlayWin();
    StartCoroutine(ThrowHearts());
}

// --- finish requests ---------------------------------------------------------------------------

std::int64_t KingdomLevelManager::ToMilliseconds(float seconds) {
    const float milliseconds = seconds * 1000.0f;
    // Cuts off the fraction of a millisecond and does not round: 12.3456 seconds are sent as
    // 12345.
    return static_cast<std::int64_t>(std::trunc(milliseconds));
}

void KingdomLevelManager::FinishAttack(float timeSecs, std::function<void()> okCallback) {
    FinishAttackRequestDTO record;
    record.attackerId = MyId();
    record.attackerRecordTime = ToMilliseconds(timeSecs);
    const std::shared_ptr<Level>& level = Level::GetSingleton();
    // Without a current level, 0 is sent as the level played.
    record.levelPlayed = level ? level->GetLevel() : 0;
    auto send = std::make_shared<FinishSend>();
    send->controller = engine::Ref<KingdomLevelManager>(this);
    // Address and body are fixed here once, so each resend repeats this same result even if
    // StaticDTO has since moved on to another region.
    send->url = RegionPath("finish-attack");
    send->body = ServerJson::Write(record);
    send->action = std::move(okCallback);
    Send(send);
}

void KingdomLevelManager::FinishAttackBack(float timeSecs, std::function<void()> successCallBack) {
    FinishAttackBackRequestDTO record;
    record.attackBackRecordTime = ToMilliseconds(timeSecs);
    record.ownerId = MyId();
    auto send = std::make_shared<FinishSend>();
    send->controller = engine::Ref<KingdomLevelManager>(this);
    // Selects which of the controller's two retry counters SendFrom raises.
    send->attackBack = true;
    send->url = RegionPath("finish-attack-back");
    send->body = ServerJson::Write(record);
    send->action = std::move(successCallBack);
    Send(send);
}

void KingdomLevelManager::Send(std::shared_ptr<FinishSend> send) {
    SendFrom(std::move(send));
}

// Makes one attempt, the first or a resend. The FinishSend is captured by the callbacks, which
// keeps it alive while an answer is awaited.
void KingdomLevelManager::SendFrom(std::shared_ptr<FinishSend> send) {
    ++send->retries;
    KingdomLevelManager* manager = send->controller.Get();
    // The controller's counters rise only while it lives; the choice of the next step rests on the
    // FinishSend's own count.
    if (manager)
        ++(send->attackBack ? manager->finishAttackBackRetries : manager->finishAttackRetries);
    // A request ends without a callback when its host is destroyed. Hosted by the controller, the
    // result would be lost as soon as the player left the level.
    HTTPUtils::Patch(
        &LastingRequestHost::Get(), send->url, send->body,
        [send] {
            if (send->controller.Get() && send->action) send->action();
        },
        [send](const engine::HttpExchange* request) { HandleFinishError(send, request); },
        // The overlay belongs to the level: none once the player has left it.
        manager != nullptr);
}

// Chooses the next step from the number of sends so far. When there is an exchange, the first
// failure resends at once, the second after 2 seconds and the third after 3. From the fourth on
// the player is asked, or, with the controller gone, the resend is scheduled unattended. An
// overlay time-out brings no exchange and goes straight to that last step.
void KingdomLevelManager::HandleFinishError(std::shared_ptr<FinishSend> send,
                                            const engine::HttpExchange* request) {
    if (request && (request->GetStatusCode() == 404 || request->GetStatusCode() == 409)) {
        // Already settled by the server: as good as accepted.
        if (send->controller.Get() && send->action) send->action();
        return;
    }
    const auto resend = [send] { SendFrom(send); };
    // Needs no controller. If such a resend fails too, it ends up here again, so the attempts go
    // on for as long as the lasting host runs them and the server has not settled the attack.
    const auto unattended = [send] {
        LastingRequestHost::Get().StartCoroutine(
            ResendLater([send] { SendFrom(send); }, UNATTENDED_RESEND_SECONDS));
    };
    const int r = send->retries;
    if (request && r == 1) {
        resend();
        return;
    }
    if (request && (r == 2 || r == 3)) {
        LastingRequestHost::Get().StartCoroutine(ResendLater(resend, static_cast<float>(r)));
        return;
    }
    KingdomLevelManager* manager = send->controller.Get();
    if (!manager) {
        unattended();
        return;
    }
    // "Close" leaves at once; the result still goes to the server.
    manager->ShowSomethingWentWrongModal(resend, unattended);
}

// --- popups ----------------------------------------------------------------------------------

void KingdomLevelManager::ShowKingdomQuitModal() {
    TwoButtonsPopUp* popup = GetTwoButtonsPopUp();
    if (!popup) return;
    const engine::Ref<KingdomLevelManager> self(this);
    popup->SetTitle(PurloCatConstants::OH_OH);
    popup->SetMessage(QUIT_MESSAGE);
    // The buttons are swapped in meaning: the close button confirms the quit and sends the stop
    // request, while the OK button only shuts the popup.
    popup->SetCloseButtonText(YES);
    popup->SetCloseCallBack([self] {
        if (KingdomLevelManager* manager = self.Get()) manager->StopAttackOrAttackback();
    });
    popup->SetOkButtonText(NO);
    const engine::Ref<TwoButtonsPopUp> shown(popup);
    popup->SetOkCallBack([shown] {
        if (TwoButtonsPopUp* open = shown.Get()) open->Close();
    });
    popup->Show();
}

void KingdomLevelManager::ShowKingdomSecondChanceModal() {
    ShowSecondChanceModal(RandomEntry(PurloCatConstants::CONGRATULATIONS), greenGradient,
                          "Your time: " + Time(finalTime) + SECOND_CHANCE_QUESTION,
                          &KingdomLevelManager::FinishAttack);
}

void KingdomLevelManager::ShowKingdomAttackBackSecondChanceModal() {
    // FinishAttackBack is overloaded; the FinishRequest parameter type picks the version that
    // sends a time.
    ShowSecondChanceModal(RandomEntry(PurloCatConstants::FAILURES), redGradient,
                          "Your time: " + Time(finalTime) + "\r\n" +
                              "Opponent's time: " + Time(StaticDTO::GetKingdomBestAttackerTime()) +
                              "\r\n" + SECOND_CHANCE_QUESTION,
                          &KingdomLevelManager::FinishAttackBack);
}

// Shared by both modes, with `finish` as the mode's own request. The OK button goes to the advert
// and sends nothing; the close button sends the first try's time and leaves once that is settled.
void KingdomLevelManager::ShowSecondChanceModal(const std::string& title,
                                                const engine::ColorGradient& gradient,
                                                const std::string& message, FinishRequest finish) {
    TwoButtonsPopUp* popup = GetTwoButtonsPopUp();
    if (!popup) return;
    const engine::Ref<KingdomLevelManager> self(this);
    popup->SetTitle(title);
    popup->SetTitleGradient(gradient);
    popup->SetMessage(message);
    popup->SetOkButtonText(WATCH_AD);
    popup->SetOkCallBack([self] {
        if (KingdomLevelManager* manager = self.Get()) manager->ShowSecondChanceAd();
    });
    popup->SetCloseButtonText(FINISH_ATTACK);
    const engine::Ref<TwoButtonsPopUp> shown(popup);
    popup->SetCloseCallBack([self, shown, finish] {
        // Popup and controller are checked separately, since either may be gone when the button's
        // callback runs.
        if (TwoButtonsPopUp* open = shown.Get()) open->Close();
        if (KingdomLevelManager* manager = self.Get())
            (manager->*finish)(manager->finalTime, &KingdomLevelManager::Leave);
    });
    popup->SetCloseButtonBackground(popup->greenButton);
    popup->Show();
}

void KingdomLevelManager::ShowKingdomFinishAttackModal() {
    const float first = StaticDTO::GetKingdomAttackTime();
    const std::string firstText = Time(first);
    const std::string secondText = Time(finalTime);
    // Compared in whole milliseconds, so 40.0001 and 40.0004 seconds count as equal. On a tie the
    // first try's text is shown.
    const bool secondBetter = std::llround(static_cast<double>(finalTime) * 1000.0) <
                              std::llround(static_cast<double>(first) * 1000.0);
    ShowResult(RandomEntry(PurloCatConstants::CONGRATULATIONS), greenGradient,
               "First try time: " + firstText + "\r\nSecond try time: " + secondText +
                   "\r\nyour best time will be taken into account: " +
                   (secondBetter ? secondText : firstText),
               PurloCatConstants::AWESOME);
}

// The caller decides `won` and passes the time it sent, which is the better one after two tries.
// Here they only choose the texts, the colour and the button.
void KingdomLevelManager::ShowKingdomFinishAttackBackModal(float recordTimeSecs, bool won) {
    ShowResult(RandomEntry(won ? PurloCatConstants::CONGRATULATIONS : PurloCatConstants::FAILURES),
               won ? greenGradient : redGradient,
               "Your time: " + Time(recordTimeSecs) + "\r\n" +
                   "Opponent's time: " + Time(StaticDTO::GetKingdomBestAttackerTime()),
               won ? PurloCatConstants::AWESOME : PurloCatConstants::OK);
}

void KingdomLevelManager::ShowResult(const std::string& title,
                                     const engine::ColorGradient& gradient,
                                     const std::string& message, const std::string& button) {
    OneButtonPopUp* popup = oneButtonPopUp.Get();
    if (!popup) return;
    popup->SetTitle(title);
    popup->SetTitleGradient(gradient);
    popup->SetMessage(message);
    popup->SetOkButtonText(button);
    // The callers have already sent the finish request, so this button only leaves and does not
    // wait for the answer.
    popup->SetOkCallBack(&KingdomLevelManager::Leave);
    popup->Show();
}

void KingdomLevelManager::ShowSomethingWentWrongModal(std::function<void()> okButtonCallback,
                                                      std::function<void()> closeButtonCallback) {
    TwoButtonsPopUp* popup = GetTwoButtonsPopUp();
    if (!popup) return;
    popup->SetTitle(PurloCatConstants::OH_OH);
    popup->SetTitleGradient(redGradient);
    popup->SetMessage(SOMETHING_WENT_WRONG_MESSAGE);
    popup->SetOkButtonText(PurloCatConstants::RETRY);
    const engine::Ref<TwoButtonsPopUp> shown(popup);
    popup->SetOkCallBack([shown, okButtonCallback] {
        // Closed before resending, because a further failure may need this same popup again.
        if (TwoButtonsPopUp* open = shown.Get()) open->Close();
        if (okButtonCallback) okButtonCallback();
    });
    popup->SetCloseButtonText(CLOSE);
    popup->SetCloseCallBack([closeButtonCallback] {
        // Runs before the menu loads, while this level still exists. The resend it schedules is on
        // the lasting host and so is not tied to this scene.
        if (closeButtonCallback) closeButtonCallback();
        CustomSceneManager::LoadKingdomMenu();
    });
    popup->Show();
}
