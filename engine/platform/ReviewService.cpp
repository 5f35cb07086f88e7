/*
 * Keeps one process-wide review service and answers review calls without a store. A request hands
 * out a numbered ticket, a launch checks and spends one, and ServicePump delivers both answers at
 * a later pump.
 */
#include "engine/platform/ReviewService.h"

#include <algorithm>

#include "engine/platform/ServicePump.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

namespace {

std::shared_ptr<ReviewService>& Installed() {
    static std::shared_ptr<ReviewService> service = std::make_shared<RecordingReviewService>();
    return service;
}

}  // namespace

ReviewService& ReviewService::Current() {
    return *Installed();
}

void ReviewService::Install(std::shared_ptr<ReviewService> service) {
    // Replacing the pointer frees the previous service unless someone else shares it, so a
    // reference from Current() must not be kept across this call.
    Installed() = service ? std::move(service) : std::make_shared<RecordingReviewService>();
}

void RecordingReviewService::RequestReviewFlow(RequestCallback callback) {
    calls.emplace_back("request");
    std::optional<Ticket> ticket;
    std::optional<std::string> error;
    if (requestFails)
        error = "the review service is not available";
    else
        ticket = Ticket{nextTicket++};
    ServicePump::Post([callback = std::move(callback), ticket, error] {
        if (callback) callback(ticket, error);
    });
}

void RecordingReviewService::LaunchReviewFlow(const Ticket& ticket, LaunchCallback callback) {
    calls.emplace_back("launch");
    std::optional<std::string> error;
    const bool used =
        std::find(usedTickets.begin(), usedTickets.end(), ticket.id) != usedTickets.end();
    // With nextTicket at 3, only 1 and 2 were handed out; 0 and 3 are refused.
    if (ticket.id <= 0 || ticket.id >= nextTicket || used) {
        error = "the review ticket is not valid";
    } else if (launchFails) {
        error = "the review sheet could not be shown";
    } else {
        ++launched;
        ShowSheet();
    }
    // Spent whatever the outcome: after a failed launch a new request is needed.
    usedTickets.push_back(ticket.id);
    ServicePump::Post([callback = std::move(callback), error] {
        if (callback) callback(error);
    });
}

void StorePageReviewService::ShowSheet() {
    UrlOpener::Current().OpenUrl(storePage);
}

}  // namespace engine
