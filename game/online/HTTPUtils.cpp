/*
 * Builds requests with the API headers and runs each as a routine on the caller's component. Get,
 * Post and Patch pass through Build and Start to SendRequest, which opens the overlay, sends,
 * waits and reports. A request can be ended by its finished transfer, by the overlay's time-out or
 * by the guard that runs when the routine is destroyed. These share one Pending: whichever sets
 * `finished` first wins, and the others then do nothing.
 */
#include "game/online/HTTPUtils.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlEncoding.h"
#include "game/state/PrefabsHolder.h"
#include "game/state/PurloCatConstants.h"

engine::Ref<Loading> HTTPUtils::loading;

// What a request's routine and its overlay's time-out share: whichever ends
// the request first marks it finished, so the other stays silent.
struct HTTPUtils::Pending {
    bool finished = false;
    std::shared_ptr<engine::HttpExchange> exchange;
    engine::Ref<Loading> overlay;
};

namespace {

// A null body means no body and no content type, as for GET. An empty string still counts as a
// body and gets the JSON type.
engine::HttpRequest Build(const std::string& method, const std::string& url,
                          const std::string* body) {
    engine::HttpRequest request;
    request.method = method;
    request.url = url;
    if (body) {
        request.body = *body;
        request.headers.emplace_back("Content-Type", PurloCatConstants::APPLICATION_JSON);
    }
    const engine::Settings& settings = engine::Settings::Current();
    request.headers.emplace_back(HTTPUtils::API_KEY_HEADER,
                                 settings.GetString(engine::Settings::API_KEY));
    request.headers.emplace_back(HTTPUtils::API_SECRET_HEADER,
                                 settings.GetString(engine::Settings::API_SECRET));
    return request;
}

// Ends a request whose routine is gone before it finished (its host was
// destroyed or deactivated): the transfer is cancelled, the overlay goes.
class EndGuard {
  public:
    explicit EndGuard(std::function<void()> onEnd) : end(std::move(onEnd)) {}
    ~EndGuard() { end(); }
    EndGuard(const EndGuard&) = delete;
    EndGuard& operator=(const EndGuard&) = delete;

  private:
    std::function<void()> end;
};

}  // namespace

void HTTPUtils::Get(engine::Component* host, const std::string& url, OkCallback okCallback,
                    ErrorCallback errorCallback, bool showLoading) {
    Start(host, Build("GET", url, nullptr), std::move(okCallback), std::move(errorCallback),
          showLoading);
}

void HTTPUtils::Post(engine::Component* host, const std::string& url, const std::string& body,
                     OkCallback okCallback, ErrorCallback errorCallback, bool showLoading) {
    Start(host, Build("POST", url, &body), std::move(okCallback), std::move(errorCallback),
          showLoading);
}

void HTTPUtils::Patch(engine::Component* host, const std::string& url, const std::string& body,
                      PatchOkCallback okCallback, ErrorCallback errorCallback, bool showLoading) {
    // Drops the reply's body, so that a callback without arguments fits the shape SendRequest
    // expects.
    auto success = [okCallback = std::move(okCallback)](const std::string&) {
        if (okCallback) okCallback();
    };
    Start(host, Build("PATCH", url, &body), std::move(success), std::move(errorCallback),
          showLoading);
}

std::string HTTPUtils::Escape(const std::string& value) {
    return engine::UrlEncoding::EncodeComponent(value);
}

void HTTPUtils::Start(engine::Component* host, engine::HttpRequest request,
                      std::function<void(const std::string&)> success, ErrorCallback errorCallback,
                      bool showLoading) {
    // Without a host nothing is sent and neither callback runs.
    if (!host) return;
    host->StartCoroutine(
        SendRequest(std::move(request), showLoading, std::move(success), std::move(errorCallback)));
}

engine::Routine HTTPUtils::SendRequest(engine::HttpRequest request, bool showLoading,
                                       std::function<void(const std::string&)> success,
                                       ErrorCallback errorCallback) {
    auto pending = std::make_shared<Pending>();
    // The overlay's callback holds the request weakly, so an overlay that outlives it neither
    // keeps it alive nor reports for it.
    std::weak_ptr<Pending> weak = pending;
    pending->overlay = StartLoading(showLoading, [weak, errorCallback] {
        auto shared = weak.lock();
        if (!shared || shared->finished) return;
        // The time-out ends the request: a late reply is never reported.
        shared->finished = true;
        shared->exchange.reset();
        if (errorCallback) errorCallback(nullptr);
    });
    pending->exchange = engine::HttpClient::Current().Send(std::move(request));
    // Lives in the routine's frame, so it runs however the routine ends. After a normal end or a
    // time-out `finished` is already true and it does nothing.
    const EndGuard guard([pending] {
        if (pending->finished) return;
        pending->finished = true;
        pending->exchange.reset();
        if (Loading* overlay = pending->overlay.Get()) engine::Destroy(&overlay->GetGameObject());
    });

    // A named awaitable: GCC destroys a temporary one holding a capture twice.
    const engine::WaitUntil done([pending] {
        return pending->finished || !pending->exchange || pending->exchange->IsDone();
    });
    co_await done;
    // The time-out has already run the error callback, so the routine leaves without reporting
    // again.
    if (pending->finished) co_return;
    // Set before the overlay closes and the callback runs, so that neither the time-out nor the
    // guard can end the request a second time.
    pending->finished = true;
    StopLoading(pending->overlay);
    // Held by a local, so the exchange stays alive while the callback reads it.
    const std::shared_ptr<engine::HttpExchange> exchange = std::move(pending->exchange);
    if (exchange->GetResult() == engine::HttpExchange::Result::Success) {
        if (success) success(exchange->GetBody());
    } else if (errorCallback) {
        errorCallback(exchange.get());
    }
}

engine::Ref<Loading> HTTPUtils::StartLoading(bool showLoading,
                                             std::function<void()> timeoutCallback) {
    if (!showLoading) return {};
    PrefabsHolder* holder = PrefabsHolder::singleton.Get();
    engine::GameObject* prefab = holder ? holder->loading.Get() : nullptr;
    if (!prefab) return {};
    engine::GameObject* clone =
        engine::Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    clone->SetActive(true);
    Loading* overlay = clone->GetComponent<Loading>();
    // Without its Loading component the clone could neither time out nor be closed, so it is
    // removed and the request goes on with no overlay.
    if (!overlay) {
        engine::Destroy(clone);
        return {};
    }
    // Overlapping requests overwrite this, which is why each one closes the overlay kept in its
    // own Pending.
    loading = overlay;
    overlay->StartLoading(std::move(timeoutCallback));
    return engine::Ref<Loading>(overlay);
}

void HTTPUtils::StopLoading(const engine::Ref<Loading>& overlay) {
    if (Loading* open = overlay.Get()) open->StopLoading();
}
