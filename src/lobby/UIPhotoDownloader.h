#pragma once
// A view of a downloaded picture: a photo address through the photo cache, or a social account's
// profile picture, shown at a fixed size or at its own, telling its owner when it is shown or when
// none can be. The faces of the lobby's lists use it for photos.
//
//   downloader->Init(url, 120, 120, [] { ... }, [] { ... }, false);   // fixed size, not a face
//   downloader->InitFace(url, 58, 58, nullptr, onError, false);        // UIFace::SetData does this
//
// One request at a time: a new Init replaces the actions of the previous one, and a view that is
// destroyed before its picture arrives calls nobody.
#include <functional>
#include <memory>
#include <string>

#include "ui/UIFace.h"

namespace Brindle {

class UIPhotoDownloader : public FacePhotoLoader {
public:
    using OnCompleteDownload = std::function<void()>;
    using OnErrorDownload = std::function<void()>;

    void Init(const std::string& url, OnCompleteDownload onComplete, OnErrorDownload onError);
    void Init(const std::string& url, int width, int height, OnCompleteDownload onComplete, OnErrorDownload onError,
              bool isApplyWhiteAlpha);
    std::shared_ptr<PhotoDownloadObject> InitFace(const std::string& url, int width, int height,
                                                  FacePhotoLoader::OnCompleteDownload onComplete,
                                                  OnErrorDownload onError, bool isGrayScale) override;
    void InitFacebookFace(const std::string& facebookId, int width, int height, OnCompleteDownload onComplete,
                          OnErrorDownload onError, bool isGrayScale);
    void InitFacePicture(std::shared_ptr<const Texture2D> texture) { SetTexture(std::move(texture)); }

    // Shows the picture (hidden, and the error action, without one or without a view to show it on).
    void SetTexture(std::shared_ptr<const Texture2D> texture);

    void OnDestroy() override;

    const std::string& Url() const { return url; }
    bool IsFace() const { return isFace; }
    bool UsesFixedSize() const { return useFixedSize; }

private:
    void Request(std::string address, bool fixed, int width, int height, bool face, OnCompleteDownload onComplete,
                 OnErrorDownload onError);
    std::shared_ptr<PhotoDownloadObject> Download();
    void Failed();
    bool FindView();

    Platform::Ref<Platform::Image> rawImage;
    Platform::Ref<Platform::RectTransform> rect;
    bool viewLooked_ = false;
    std::string url;
    std::string facebookID;
    bool useFixedSize = false;
    int fixedImgWidth = 0, fixedImgHeight = 0;
    bool isFace = false;
    bool isGrayScale = false, isApplyWhiteAlpha = false;
    OnCompleteDownload onCompleteDownload;
    OnErrorDownload onErrorDownload;
};

}  // namespace Brindle
