/*
 * Loads a picture, by address through the photo manager or by numeric id through the lobby's
 * account hook, and shows it on the Image of its own object. The loading Init forms first record
 * the request with Request, which replaces the previous actions, and the answer then comes back
 * through SetTexture or Failed. Loads started here hold the view by a weak reference, and
 * OnDestroy drops the actions, so a late answer to a destroyed view has no effect.
 */
#include "lobby/UIPhotoDownloader.h"

#include "base/Numbers.h"
#include "lobby/LobbyLinks.h"
#include "platform/engine/Log.h"

namespace Brindle {

using namespace Platform;

// Records the request and starts nothing. The actions must be in place before a load begins,
// because Download can call Failed before it returns.
void UIPhotoDownloader::Request(std::string address, bool fixed, int width, int height, bool face,
                                OnCompleteDownload onComplete, OnErrorDownload onError) {
    url = std::move(address);
    facebookID.clear();
    useFixedSize = fixed;
    fixedImgWidth = fixedWidth = width;
    fixedImgHeight = fixedHeight = height;
    isFace = face;
    onCompleteDownload = std::move(onComplete);
    onErrorDownload = std::move(onError);
}

void UIPhotoDownloader::Init(const std::string& address, OnCompleteDownload onComplete, OnErrorDownload onError) {
    Request(address, false, 0, 0, false, std::move(onComplete), std::move(onError));
    Download();
}

void UIPhotoDownloader::Init(const std::string& address, int width, int height, OnCompleteDownload onComplete,
                             OnErrorDownload onError, bool applyWhiteAlpha) {
    Request(address, true, width, height, false, std::move(onComplete), std::move(onError));
    isApplyWhiteAlpha = applyWhiteAlpha;
    Download();
}

std::shared_ptr<PhotoDownloadObject> UIPhotoDownloader::InitFace(const std::string& address, int width, int height,
                                                                 FacePhotoLoader::OnCompleteDownload onComplete,
                                                                 OnErrorDownload onError, bool grayScale) {
    Request(address, true, width, height, true, nullptr, std::move(onError));
    // The stored action takes no argument, so this wrapper passes on the photo, which SetTexture
    // sets before it calls the action. A null onComplete stays null, since wrapping it would hide
    // it from SetTexture's test and an empty function would be called.
    if (onComplete)
        onCompleteDownload = Bind([this, onComplete = std::move(onComplete)] { onComplete(photo); });
    isGrayScale = grayScale;
    return Download();
}

void UIPhotoDownloader::InitFacebookFace(const std::string& facebookId, int width, int height,
                                         OnCompleteDownload onComplete, OnErrorDownload onError, bool grayScale) {
    Request("", true, width, height, true, std::move(onComplete), std::move(onError));
    facebookID = facebookId;
    isGrayScale = grayScale;
    // Hides the earlier face until the new one arrives; SetTexture enables the image again.
    if (FindView()) rawImage->SetEnabled(false);
    // An id that does not parse as an unsigned 64-bit number fails without a log line; the warning
    // is for a good id with no account service set.
    const std::optional<std::uint64_t> id = Base::TryParseInteger<std::uint64_t>(facebookID, Base::kExactNumber);
    if (!id || !LobbyLinks::loadFacebookPicture) {
        if (id) Log::Warning("UIPhotoDownloader: no account service for the picture " + facebookID);
        Failed();
        return;
    }
    Ref<UIPhotoDownloader> self = this;
    LobbyLinks::loadFacebookPicture(
        *id, [self](std::shared_ptr<const Texture2D> texture) { if (auto* view = self.get()) view->SetTexture(std::move(texture)); },
        [self] { if (auto* view = self.get()) view->Failed(); });
}

// A null result means that nothing was started and the error action has already run.
std::shared_ptr<PhotoDownloadObject> UIPhotoDownloader::Download() {
    if (url.empty()) {
        Failed();
        return nullptr;
    }
    PhotoDownloadManager* manager = PhotoDownloadManager::instance;
    if (!manager) {
        Log::Warning("UIPhotoDownloader: no photo manager for " + url);
        Failed();
        return nullptr;
    }
    // Weak: a view destroyed meanwhile is skipped, and so are its actions.
    Ref<UIPhotoDownloader> self = this;
    return manager->Download(
        url, isFace, [self](std::shared_ptr<const Texture2D> texture) { if (auto* view = self.get()) view->SetTexture(std::move(texture)); },
        [self] { if (auto* view = self.get()) view->Failed(); });
}

// The components are looked up once, even when the search finds nothing, so an Image added after
// the first call is not noticed.
bool UIPhotoDownloader::FindView() {
    if (!viewLooked_) {
        rawImage = gameObject().GetComponent<Image>();
        rect = gameObject().GetComponent<RectTransform>();
        viewLooked_ = true;
    }
    return rawImage && rect;
}

void UIPhotoDownloader::SetTexture(std::shared_ptr<const Texture2D> texture) {
    if (isDestroyed()) return;
    if (!FindView() || !texture) {
        gameObject().SetActive(false);
        Failed();
        return;
    }
    // Kept before the action runs, because InitFace's wrapper reads it there.
    photo = std::move(texture);
    rawImage->sprite = PhotoSprite(photo, "photo");
    // A 300 by 200 picture requested at 120 by 120 is drawn at 120 by 120, without keeping its
    // proportions; without a fixed size it takes 300 by 200.
    rect->sizeDelta = useFixedSize ? Vector2{static_cast<float>(fixedImgWidth), static_cast<float>(fixedImgHeight)}
                                   : Vector2{static_cast<float>(photo->width), static_cast<float>(photo->height)};
    rawImage->SetEnabled(true);
    // Off and on again, so that the new size is laid out.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    if (onCompleteDownload) onCompleteDownload();
}

void UIPhotoDownloader::Failed() {
    if (onErrorDownload) onErrorDownload();
}

void UIPhotoDownloader::OnDestroy() {
    rawImage.Reset();
    rect.Reset();
    onCompleteDownload = nullptr;
    onErrorDownload = nullptr;
}

}  // namespace Brindle
