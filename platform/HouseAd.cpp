#include "platform/HouseAd.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace eng {

void HouseAd::Begin(float length, AdvertService::Done done) {
    seconds = length;
    done_ = std::move(done);
    elapsed_ = 0.0f;
    ended_ = false;
}

void HouseAd::Start() {
    if (!pictures.empty()) {
        int i = Random::Instance().Range(0, int(pictures.size()));
        if (picture) picture->sprite = pictures[size_t(i)];
        if (caption && i < int(captions.size())) caption->SetPhrase(captions[size_t(i)]);
    }
    Refresh();
}

void HouseAd::Update() {
    if (ended_) return;
    elapsed_ += gameObject().world().time().unscaledDeltaTime;
    if (elapsed_ >= seconds) {
        End(ShowResult::Finished);
        return;
    }
    Refresh();
}

void HouseAd::Refresh() {
    if (AdSkip) AdSkip->SetActive(elapsed_ >= skipAfter);
    int left = int(std::ceil(std::max(seconds - elapsed_, 0.0f)));
    if (countdown && left != shownSecond_) {
        countdown->text = std::to_string(left);
        shownSecond_ = left;
    }
}

void HouseAd::Skip() {
    // The skip control is offered only after skipAfter; a press before that
    // (automation reaching a hidden control) is not a skip yet.
    if (elapsed_ < skipAfter) return;
    End(ShowResult::Skipped);
}

void HouseAd::Close() { End(elapsed_ >= seconds ? ShowResult::Finished : ShowResult::Skipped); }

void HouseAd::End(ShowResult result) {
    if (ended_) return;
    ended_ = true;
    AdvertService::Done done = std::move(done_);
    done_ = nullptr;
    gameObject().SetActive(false);
    gameObject().world().Destroy(gameObject());
    if (done) done(result);
}

void HouseAd::OnDestroy() {
    // Gone with its scene before the end: the player did not watch it.
    if (!ended_) {
        ended_ = true;
        if (auto done = std::move(done_)) done(ShowResult::Skipped);
    }
}

} // namespace eng

using eng::HouseAd;
CREST_COMPONENT(HouseAd) {
    t.Field("skipAfter", &HouseAd::skipAfter);
    t.Field("pictures", &HouseAd::pictures);
    t.Field("captions", &HouseAd::captions);
    t.Field("picture", &HouseAd::picture);
    t.Field("caption", &HouseAd::caption);
    t.Field("countdown", &HouseAd::countdown);
    t.Field("AdSkip", &HouseAd::AdSkip);
    t.Field("AdClose", &HouseAd::AdClose);
    t.Op("Skip", &HouseAd::Skip);
    t.Op("Close", &HouseAd::Close);
}
