// The decoder of a program that does not link ZXing: the checks' module's, loaded on first use.
#include "picture/RenderedChecks.h"
#include "picture/ScanCheck.h"

namespace quorvel {

std::optional<std::string> ScanPicture(const GreyPicture& picture) {
    const Outcome<const RenderedChecks*> checks = LoadRenderedChecks();
    return checks.ok() ? checks.value()->scanPicture(picture) : std::nullopt;
}

std::optional<std::string> ScanQr(const GreyPicture& picture) {
    const Outcome<const RenderedChecks*> checks = LoadRenderedChecks();
    return checks.ok() ? checks.value()->scanQr(picture) : std::nullopt;
}

std::string DecoderProblem() {
    const Outcome<const RenderedChecks*> checks = LoadRenderedChecks();
    return checks.ok() ? std::string() : checks.message();
}

}  // namespace quorvel
