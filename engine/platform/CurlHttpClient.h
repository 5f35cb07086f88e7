#pragma once

#include <memory>

#include "engine/platform/HttpClient.h"

namespace engine {

// HttpClient over libcurl's multi interface: no thread, no blocking call;
// Poll does the work. TLS peer and host checks stay on whatever the options.
class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(Options options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
    void Poll() override;
    std::size_t GetActiveCount() const override;
    void Configure(Options options) override;

  private:
    struct Core;
    std::unique_ptr<Core> core;
};

}  // namespace engine
