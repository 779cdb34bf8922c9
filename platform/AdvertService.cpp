#include "platform/AdvertService.h"

#include "platform/HouseAdverts.h"

namespace eng {

namespace {
AdvertService* gInstalled = nullptr;
}

std::string_view NameOf(ShowResult result) {
    switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    return "";
}

AdvertService& AdvertService::Instance() {
    static HouseAdverts house;
    return gInstalled ? *gInstalled : house;
}

void AdvertService::SetInstance(AdvertService* service) { gInstalled = service; }

} // namespace eng
