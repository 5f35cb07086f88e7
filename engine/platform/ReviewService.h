#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The store's in-app review sheet. A request gives a ticket for one launch;
// both complete later on the main thread (through ServicePump), never inside
// the call.
class ReviewService {
  public:
    struct Ticket {
        int id = 0;
    };
    // A ticket, or an error text.
    using RequestCallback =
        std::function<void(std::optional<Ticket>, const std::optional<std::string>& error)>;
    // Empty when the sheet was shown.
    using LaunchCallback = std::function<void(const std::optional<std::string>& error)>;

    virtual ~ReviewService() = default;

    virtual void RequestReviewFlow(RequestCallback callback) = 0;
    virtual void LaunchReviewFlow(const Ticket& ticket, LaunchCallback callback) = 0;

    // The installed service; a RecordingReviewService until one is installed.
    static ReviewService& Current();
    // Installs a service (nullptr restores a fresh RecordingReviewService).
    static void Install(std::shared_ptr<ReviewService> service);
};

// Headless: shows nothing, records every call, and answers as scripted. A
// ticket serves one launch; a second launch with it fails.
class RecordingReviewService : public ReviewService {
  public:
    void RequestReviewFlow(RequestCallback callback) override;
    void LaunchReviewFlow(const Ticket& ticket, LaunchCallback callback) override;

    // "request" and "launch", in call order.
    const std::vector<std::string>& GetCalls() const { return calls; }
    int GetLaunchedCount() const { return launched; }
    void SetRequestFails(bool fails) { requestFails = fails; }
    void SetLaunchFails(bool fails) { launchFails = fails; }

  protected:
    // What a launch that succeeded does besides being counted.
    virtual void ShowSheet() {}

  private:
    std::vector<std::string> calls;
    std::vector<int> usedTickets;
    int nextTicket = 1;
    int launched = 0;
    bool requestFails = false;
    bool launchFails = false;
};

// Desktop: a launch opens the game's store page with the system's URL opener.
class StorePageReviewService : public RecordingReviewService {
  public:
    explicit StorePageReviewService(std::string page) : storePage(std::move(page)) {}

  protected:
    void ShowSheet() override;

  private:
    std::string storePage;
};

}  // namespace engine
