#pragma once
// What a person would object to on a screen of the window, found from what the frame drew: a text
// id or a code name instead of words, a placeholder left unfilled, a text that runs out of its frame
// or lies over another control (or has a line or picture drawn across it), a text too faint on what is behind it, something of another screen
// left over the popup on top. Each finding names the screen and the widget.
#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"
#include "ui/UITutorialFinger.h"

namespace Brindle::Testing {

struct ScreenLooks {
    std::vector<std::string> findings;
    Platform::Sdl::Capture shot;  // the frame as drawn

    // Texts allowed to look like ids (a few that are the game's own words).
    std::vector<std::string> allowed;

    static float Luminance(Platform::Color c) {
        auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    }
    static float Contrast(Platform::Color a, Platform::Color b) {
        const float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
    static Platform::Color Blend(Platform::Color over, Platform::Color under) {
        return {over.r * over.a + under.r * (1 - over.a), over.g * over.a + under.g * (1 - over.a), over.b * over.a + under.b * (1 - over.a), 1};
    }
    static float Area(const Platform::Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }
    static Platform::Rect Intersection(const Platform::Rect& a, const Platform::Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static bool Inside(const Platform::Rect& inner, const Platform::Rect& outer, float slack) {
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
               inner.y + inner.height <= outer.y + outer.height + slack;
    }
    // A picture that cuts a text through, however little of it it covers: a line or a tag narrower
    // than the text across the whole of its height (or lower than it, across its width), more than a
    // hairline into it. A bar wider and higher than the text that a scrolled text passes under is not.
    static bool Crosses(const Platform::Rect& text, const Platform::Rect& picture) {
        const Platform::Rect common = Intersection(text, picture);
        const float edge = 4;
        return (picture.width < text.width && common.height >= 0.8f * text.height && common.width >= edge) ||
               (picture.height < text.height && common.width >= 0.8f * text.width && common.height >= edge);
    }
    // The screen an object belongs to: its ancestor just below a root canvas.
    static const Platform::GameObject* ScreenOf(const Platform::GameObject& o) {
        const Platform::GameObject* at = &o;
        while (at->parent() && at->parent()->parent()) at = at->parent();
        return at;
    }
    static bool Below(const Platform::GameObject& o, const Platform::GameObject& ancestor) {
        for (const Platform::GameObject* at = &o; at; at = at->parent())
            if (at == &ancestor) return true;
        return false;
    }
    static std::string Name(const Platform::Component& c) { return c.gameObject().path(); }
    // A guide's pointing finger is meant to lie over what it points at.
    static bool PointsAt(const Platform::GameObject& o) {
        for (const Platform::GameObject* at = &o; at; at = at->parent())
            if (at->GetComponent<UITutorialFinger>()) return true;
        return false;
    }
    static bool InAList(const Platform::GameObject& o) {
        for (const Platform::GameObject* at = o.parent(); at; at = at->parent())
            if (at->GetComponent<Platform::ScrollRect>()) return true;
        return false;
    }

    // Looks at what the window draws now.
    void Look(Platform::Sdl::SdlBackend& window, Platform::Engine& engine) {
        window.RecordDrawn(true);
        auto with = window.CaptureFrame(engine);
        const std::vector<Platform::Sdl::SdlBackend::Drawn> drawn = window.drawn();
        // The same frame without its texts: what each text stands on.
        std::vector<std::pair<Platform::Label*, std::string>> texts;
        for (const auto& d : drawn)
            if (d.text) {
                auto* label = const_cast<Platform::Label*>(static_cast<const Platform::Label*>(d.component));
                texts.emplace_back(label, label->text);
                label->text.clear();
            }
        auto without = window.CaptureFrame(engine);
        for (auto& [label, text] : texts) label->text = text;
        window.RecordDrawn(false);
        if (!with || !without) {
            findings.push_back("the frame could not be read");
            return;
        }
        shot = *with;
        const auto& vp = window.viewport();
        const Platform::Rect canvas{static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.width),
                                    static_cast<float>(vp.height)};

        static const std::regex id(R"(\b[A-Z][A-Z0-9]*(_[A-Z0-9]+)+\b)");
        static const std::regex codeName(R"(^[A-Z][a-z]+([A-Z][a-z]+)+$)");
        static const std::regex placeholder(R"(\{\d+\})");
        static const std::regex repeated(R"((\w{3,})\1\1)");

        // The popup on top: the last screen drawn that is a popup, or that dims the whole screen
        // (a page opened over a popup is the answer on top, not a leftover).
        const Platform::GameObject* topPopup = nullptr;
        std::size_t topPopupFrom = drawn.size();
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Platform::GameObject* screen = ScreenOf(drawn[i].component->gameObject());
            const bool dims = topPopup && !drawn[i].text && drawn[i].color.a >= 0.3f &&
                              Area(drawn[i].box) >= 0.9f * Area(canvas);
            const auto* popup = screen->GetComponent<UIPopupBase>();
            if ((popup || dims) && screen != topPopup) {
                topPopup = screen;
                topPopupFrom = i;
            }
        }
        Platform::Rect popupBox{};
        if (topPopup)
            for (std::size_t i = topPopupFrom; i < drawn.size(); ++i)
                if (ScreenOf(drawn[i].component->gameObject()) == topPopup && !drawn[i].text && drawn[i].color.a > 0.5f &&
                    Area(drawn[i].box) < 0.9f * Area(canvas) && Area(drawn[i].box) > Area(popupBox))
                    popupBox = drawn[i].box;  // its card: the largest picture short of a full-screen dim

        // What a later opaque picture hides whole is not seen.
        auto hidden = [&](std::size_t i, const Platform::Rect& seen) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const auto& e = drawn[j];
                if (!e.text && e.color.a >= 0.95f && Inside(seen, Intersection(e.box, e.clip), 0)) return true;
            }
            return false;
        };
        auto dimmed = [&](std::size_t i, const Platform::Rect& seen, const Platform::GameObject* screen) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const auto& e = drawn[j];
                if (!e.text && e.color.a >= 0.3f && ScreenOf(e.component->gameObject()) != screen &&
                    Inside(seen, Intersection(e.box, e.clip), 0))
                    return true;
            }
            return false;
        };
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const auto& d = drawn[i];
            const Platform::GameObject& object = d.component->gameObject();
            const Platform::GameObject* screen = ScreenOf(object);
            const Platform::Rect seen = Intersection(d.box, Intersection(d.clip, canvas));
            if (Area(seen) < 4 || d.color.a < 0.05f || hidden(i, seen)) continue;
            // Another screen's widget over the popup on top.
            if (topPopup && i > topPopupFrom && screen != topPopup && Area(Intersection(seen, popupBox)) > 0.2f * Area(seen))
                Add("left over the popup " + topPopup->name() + ": " + Name(*d.component));
            if (!d.text) continue;
            const auto& label = static_cast<const Platform::Label&>(*d.component);
            const std::string text = label.PlainText();
            if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) {
                if (std::regex_search(text, id) || std::regex_match(text, codeName)) Add("a text id or code name: \"" + text + "\" in " + Name(label));
                if (std::regex_search(text, placeholder)) Add("an unfilled placeholder: \"" + text + "\" in " + Name(label));
                if (std::regex_search(text, repeated)) Add("a repeated text: \"" + text + "\" in " + Name(label));
            }
            // Out of its frame (only where the frame itself shows whole, and not while a tween
            // stretches it one way).
            const Platform::Vector3 scale = object.transform().lossyScale();
            const bool stretched = std::fabs(scale.x - scale.y) > 0.01f * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (!stretched && Inside(d.frame, Intersection(d.clip, canvas), 1) && !Inside(d.box, d.frame, 3))
                Add("runs out of its frame: \"" + text + "\" in " + Name(label));
            // Over another text, or under a picture of its own screen drawn after it.
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const auto& e = drawn[j];
                const Platform::GameObject& other = e.component->gameObject();
                if (ScreenOf(other) != screen || e.color.a < (e.text ? 0.5f : 0.85f) || Below(object, other) || PointsAt(other)) continue;
                // A list's rows pass under the fixed bars around it.
                if (!e.text && InAList(object) && !InAList(other)) continue;
                const Platform::Rect otherSeen = Intersection(e.box, Intersection(e.clip, canvas));
                const float common = Area(Intersection(seen, otherSeen));
                if (e.text) {
                    if (common > 0.25f * std::min(Area(seen), Area(otherSeen)))
                        Add("texts over each other: \"" + text + "\" in " + Name(label) + " and \"" +
                            static_cast<const Platform::Label&>(*e.component).PlainText() + "\" in " + Name(*e.component));
                } else if (common > 0.3f * Area(seen) && Area(otherSeen) < 0.5f * Area(canvas)) {
                    Add("covered by a picture: \"" + text + "\" in " + Name(label) + " under " + Name(*e.component));
                } else if (Crosses(seen, otherSeen)) {
                    Add("a line or picture across a text: \"" + text + "\" in " + Name(label) + " under " + Name(*e.component));
                }
            }
            // Contrast against what it stands on, unless another screen's dim lies over it (a text
            // behind a popup need not read).
            if (dimmed(i, seen, screen)) continue;
            float r = 0, g = 0, b = 0;
            int n = 0;
            for (int y = static_cast<int>(seen.y); y < static_cast<int>(seen.y + seen.height); y += 2)
                for (int x = static_cast<int>(seen.x); x < static_cast<int>(seen.x + seen.width); x += 2) {
                    if (x < 0 || y < 0 || x >= without->width || y >= without->height) continue;
                    const Platform::Color c = without->At(x, y);
                    r += c.r, g += c.g, b += c.b;
                    ++n;
                }
            if (n == 0) continue;
            const Platform::Color behind{r / static_cast<float>(n), g / static_cast<float>(n), b / static_cast<float>(n), 1};
            const Platform::Color fill{d.color.r, d.color.g, d.color.b, 1};
            // The letters themselves, or an outline wide and dark enough to carry them.
            const bool outlined = d.outline && d.outlinePixels >= 2 && Contrast(*d.outline, fill) >= 3 &&
                                  Contrast(Blend(*d.outline, behind), behind) >= 3;
            if (Contrast(fill, behind) < 2.0f && !outlined) Add("too faint on what is behind it: \"" + text + "\" in " + Name(label));
        }
    }

    void Add(std::string finding) {
        if (std::find(findings.begin(), findings.end(), finding) == findings.end()) findings.push_back(std::move(finding));
    }
};

}  // namespace Brindle::Testing
