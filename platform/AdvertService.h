#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// How a shown advert ended, as its completion handler hears it.
enum class ShowResult { Failed, Skipped, Finished };
std::string_view NameOf(ShowResult result);

// Where the banner sits; the house banner's template places it at the bottom.
enum class BannerPosition { BottomCenter };

// The advertising service the game talks to: initialised with the game's
// identifier, it tells whether a placement has an advert ready, shows
// full-screen adverts (a rewarded one reports how it ended) and a banner.
// The desktop build serves it with the game's own house adverts.
class AdvertService {
public:
    using Done = std::function<void(ShowResult)>;
    virtual ~AdvertService() = default;

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    // Shows the placement's advert; `done` (may be empty) hears the result
    // once. A placement that is not ready reports Failed at once.
    virtual void Show(std::string_view placement, Done done = {}) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(std::string_view placement) = 0;
    virtual void HideBanner() = 0;

    // The process's service: the house adverts unless another was installed.
    static AdvertService& Instance();
    static void SetInstance(AdvertService* service);
};

} // namespace eng
