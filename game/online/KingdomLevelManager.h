#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"
#include "game/level/LevelManager.h"

// The kingdom mode: an attack on a region, or the owner's attack-back, timed
// by a stopwatch. After the first win a rewarded advert offers one second
// try; the better time goes to the server with the finish request, the
// result shows, and the player returns to the kingdom map. Quitting sends
// the stop request. There are no lives and no game over here.
//
// The finish requests run on the LastingRequestHost, not on this
// controller: a player who leaves the level while one is on its way does not
// lose the result, and its resends go on. Only the popups need the scene.
class KingdomLevelManager : public LevelManager {
    ENGINE_COMPONENT(KingdomLevelManager)
  public:
    static inline const std::string QUIT_MESSAGE =
        "If you close the game now, you will lose the region. \r\n Are you sure?";
    static inline const std::string SECOND_CHANCE_QUESTION =
        "\r\nWant a second chance? \r\n Watch an ad and keep your best time.";
    static inline const std::string SOMETHING_WENT_WRONG_MESSAGE =
        "Something went wrong! \r\n Please try again in a few seconds!";
    static inline const std::string FINISH_ATTACK = "Finish Attack";
    static inline const std::string YES = "Yes";
    static inline const std::string NO = "No";
    static inline const std::string CLOSE = "Close";
    // With the level gone there is no popup to offer "Retry": the request is
    // sent again this long after each failure, until it is settled.
    static constexpr float UNATTENDED_RESEND_SECONDS = 5.0f;

    // True while the first try of the current attack or attack-back is played.
    // Inline so that scene navigation can set it without linking the mode.
    static inline bool kingdomSecondChance = true;

    // --- the level controller's steps -----------------------------------------------------
    void SetUpLevel() override;
    void Pause() override;
    void Retry() override;
    void Restart() override;
    void Quit() override;
    void Win() override;
    void SecondChanceEarned() override;
    // A stopwatch from 0.
    void EnableTimer() override;
    void OnSecondChanceAdFailed() override;

    // --- stopping, winning, finishing ----------------------------------------------------
    void StopAttackOrAttackback();
    void StopAttack();
    void StopAttackBack();
    void WinAttack();
    void WinAttackBack();
    void FinishAttack(float timeSecs, std::function<void()> okCallback);
    void FinishAttackBack(float timeSecs, std::function<void()> successCallBack);
    // Leaves for the kingdom map (the stop requests end here, whatever their outcome).
    void FinishAttackBack();
    void ShowFinishAssets(bool won);

    // --- popups ----------------------------------------------------------------------------
    void ShowKingdomQuitModal();
    void ShowKingdomSecondChanceModal();
    void ShowKingdomAttackBackSecondChanceModal();
    void ShowKingdomFinishAttackModal();
    void ShowKingdomFinishAttackBackModal(float recordTimeSecs, bool won);
    // "Retry" runs the first action; "Close" runs the second, then leaves at once.
    void ShowSomethingWentWrongModal(std::function<void()> okButtonCallback,
                                     std::function<void()> closeButtonCallback = nullptr);

    // trunc(float32(seconds x 1000)).
    static std::int64_t ToMilliseconds(float seconds);
    // The interstitial, then the kingdom map.
    static void Leave();

    // Set in the scene.
    engine::Ref<engine::GameObject> pauseMenuKingdom;

    float finalTime = 0.0f;
    int finishAttackRetries = 0;
    int finishAttackBackRetries = 0;

  private:
    struct FinishSend;
    void Send(std::shared_ptr<FinishSend> send);
    static void SendFrom(std::shared_ptr<FinishSend> send);
    static void HandleFinishError(std::shared_ptr<FinishSend> send,
                                  const engine::HttpExchange* request);
    std::string RegionPath(const std::string& action) const;
    void ShowResult(const std::string& title, const engine::ColorGradient& gradient,
                    const std::string& message, const std::string& button);
    // The finish request of an attack or of an attack back.
    using FinishRequest = void (KingdomLevelManager::*)(float, std::function<void()>);
    // Watch an advert for a second try, or finish with this time.
    void ShowSecondChanceModal(const std::string& title, const engine::ColorGradient& gradient,
                               const std::string& message, FinishRequest finish);
};
