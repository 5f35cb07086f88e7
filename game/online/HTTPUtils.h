#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpClient.h"
#include "game/online/Loading.h"

// The game's only client of its own server: GET, POST and PATCH with the
// two API headers, an optional loading overlay, and one callback per request.
//
// A request runs as a timed routine on `host`: when the host's object is
// destroyed or deactivated no callback runs and the transfer is cancelled.
// Exactly one callback runs otherwise: success, or error (with the finished
// exchange, or with none when the overlay timed out, which ends the request).
// Each request closes its own overlay. The API key and secret come from the
// settings at each request and go nowhere but into the two headers.
class HTTPUtils {
  public:
    static inline const std::string API_KEY_HEADER = "X-Api-Key";
    static inline const std::string API_SECRET_HEADER = "X-Api-Secret";

    // The exchange, readable while the callback runs; null after an overlay time-out.
    using ErrorCallback = std::function<void(const engine::HttpExchange*)>;
    using OkCallback = std::function<void(const std::string& body)>;
    using PatchOkCallback = std::function<void()>;

    // The overlay opened last; empty once it is gone.
    static engine::Ref<Loading> loading;

    static void Get(engine::Component* host, const std::string& url, OkCallback okCallback,
                    ErrorCallback errorCallback, bool showLoading);
    static void Post(engine::Component* host, const std::string& url, const std::string& body,
                     OkCallback okCallback, ErrorCallback errorCallback, bool showLoading);
    static void Patch(engine::Component* host, const std::string& url, const std::string& body,
                      PatchOkCallback okCallback, ErrorCallback errorCallback, bool showLoading);

    // A value made safe to put into a path segment or a query value.
    static std::string Escape(const std::string& value);

    // Opens an overlay from PrefabsHolder's template; empty when showLoading
    // is false or there is no template.
    static engine::Ref<Loading> StartLoading(bool showLoading,
                                             std::function<void()> timeoutCallback);
    static void StopLoading(const engine::Ref<Loading>& overlay);

  private:
    struct Pending;
    static void Start(engine::Component* host, engine::HttpRequest request,
                      std::function<void(const std::string&)> success, ErrorCallback errorCallback,
                      bool showLoading);
    static engine::Routine SendRequest(engine::HttpRequest request, bool showLoading,
                                       std::function<void(const std::string&)> success,
                                       ErrorCallback errorCallback);
};
