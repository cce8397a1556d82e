#include "platform/render/sdl/ShapeArt.h"

#include "base/Numbers.h"

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace Brindle::Platform::Sdl {
namespace {

struct P {
    float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }

float Circle(P p, P c, float r) { return Len(p - c) - r; }

float RoundBox(P p, P c, P half, float r) {
    P q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    P outer{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(outer) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Capsule(P p, P a, P b, float r) {
    P pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(P{pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

// Signed distance to a simple polygon (negative inside).
float Polygon(P p, const std::vector<P>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e = v[j] - v[i], w = p - v[i];
        float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<P> Regular(int n, float r, float rotation, P c = {0, 0}) {
    std::vector<P> v;
    for (int i = 0; i < n; ++i) {
        float a = rotation + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

std::vector<P> Star(int points, float outer, float inner, P c = {0, 0}) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = 1.5707963f + 3.1415926f * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Premultiplied float canvas in unit coordinates: x right and y up, both -1..1.
class Canvas {
public:
    explicit Canvas(int size) : size_(size), px_(static_cast<std::size_t>(size) * size, Color{0, 0, 0, 0}) {}

    void Fill(const std::function<float(P)>& sdf, const std::function<Color(P)>& colour) {
        const float aa = 2.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                P p{(static_cast<float>(x) + 0.5f) * aa - 1, 1 - (static_cast<float>(y) + 0.5f) * aa};
                float d = sdf(p);
                if (d > aa) continue;
                float cover = std::clamp(0.5f - d / aa, 0.0f, 1.0f);
                if (cover <= 0) continue;
                Color c = colour(p);
                float a = c.a * cover;
                auto& o = px_[static_cast<std::size_t>(y) * size_ + x];
                o = {c.r * a + o.r * (1 - a), c.g * a + o.g * (1 - a), c.b * a + o.b * (1 - a), a + o.a * (1 - a)};
            }
    }
    void Fill(const std::function<float(P)>& sdf, Color c) {
        Fill(sdf, [c](P) { return c; });
    }

    Pixels Take() const {
        Pixels out{size_, size_, std::vector<std::uint8_t>(px_.size() * 4)};
        for (std::size_t i = 0; i < px_.size(); ++i) {
            const Color& c = px_[i];
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            float a = c.a > 0 ? c.a : 1;
            out.rgba[i * 4 + 0] = byte(c.r / a);
            out.rgba[i * 4 + 1] = byte(c.g / a);
            out.rgba[i * 4 + 2] = byte(c.b / a);
            out.rgba[i * 4 + 3] = byte(c.a);
        }
        return out;
    }

private:
    int size_;
    std::vector<Color> px_;
};

const Color kNeutral{0.62f, 0.66f, 0.74f, 1};
const Color kWhite{1, 1, 1, 1};

void Body(Canvas& cv, Color c) {
    cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.92f, 0.92f}, 0.3f); }, Shade(c, 0.5f));
    cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.84f, 0.84f}, 0.25f); },
            [c](P p) { return Mix(Shade(c, 0.82f), Mix(c, kWhite, 0.25f), (p.y + 1) / 2); });
    cv.Fill([](P p) { return RoundBox(p, {0, 0.55f}, {0.58f, 0.16f}, 0.16f); }, WithAlpha(kWhite, 0.28f));
}

void Emblem(Canvas& cv, int colour) {
    const Color ink = WithAlpha(kWhite, 0.85f);
    switch (colour) {
        case 0: cv.Fill([](P p) { return Circle(p, {0, -0.05f}, 0.36f); }, ink); break;
        case 1: {
            auto s = Star(5, 0.48f, 0.2f, {0, -0.05f});
            cv.Fill([s](P p) { return Polygon(p, s); }, ink);
            break;
        }
        case 2: {
            auto t = Regular(3, 0.48f, 1.5707963f, {0, -0.1f});
            cv.Fill([t](P p) { return Polygon(p, t); }, ink);
            break;
        }
        case 3: {
            auto d = Regular(4, 0.44f, 1.5707963f, {0, -0.05f});
            cv.Fill([d](P p) { return Polygon(p, d); }, ink);
            break;
        }
        case 4: {
            auto h = Regular(6, 0.4f, 0, {0, -0.05f});
            cv.Fill([h](P p) { return Polygon(p, h); }, ink);
            break;
        }
        case 5:
            cv.Fill([](P p) {
                return std::min(RoundBox(p, {0, -0.05f}, {0.4f, 0.12f}, 0.06f),
                                RoundBox(p, {0, -0.05f}, {0.12f, 0.4f}, 0.06f));
            }, ink);
            break;
        default: break;
    }
}

Pixels Draw(ArtKey key, int size) {
    Canvas cv(size);
    const Color c = key.colour >= 0 ? BlockColour(key.colour) : kNeutral;
    switch (key.kind) {
        case ArtKind::Placeholder:
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.98f, 0.98f}, 0.16f); }, Shade(kWhite, 0.78f));
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.9f, 0.9f}, 0.12f); }, kWhite);
            break;
        case ArtKind::Face:
            Body(cv, c);
            Emblem(cv, key.colour);
            break;
        case ArtKind::Mix:
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.92f, 0.92f}, 0.3f); }, Shade(kWhite, 0.35f));
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.84f, 0.84f}, 0.25f); }, [](P p) {
                float a = std::atan2(p.y, p.x) + 3.1415926f;
                int sector = static_cast<int>(a / 6.2831853f * kBlockColours) % kBlockColours;
                return BlockColour(sector);
            });
            cv.Fill([](P p) { return std::fabs(Circle(p, {0, 0}, 0.42f)) - 0.07f; }, kWhite);
            {
                auto s = Star(4, 0.26f, 0.1f);
                cv.Fill([s](P p) { return Polygon(p, s); }, kWhite);
            }
            break;
        case ArtKind::Line: {
            Body(cv, c);
            const std::vector<P> arrow{{-0.78f, 0},    {-0.42f, 0.34f}, {-0.42f, 0.13f}, {0.42f, 0.13f},
                                       {0.42f, 0.34f}, {0.78f, 0},      {0.42f, -0.34f}, {0.42f, -0.13f},
                                       {-0.42f, -0.13f}, {-0.42f, -0.34f}};
            cv.Fill([arrow](P p) { return Polygon(p, arrow) - 0.06f; }, Shade(c, 0.35f));
            cv.Fill([arrow](P p) { return Polygon(p, arrow); }, kWhite);
            break;
        }
        case ArtKind::Bomb: {
            const Color shell{0.16f, 0.16f, 0.2f, 1};
            cv.Fill([](P p) { return Capsule(p, {0.3f, 0.5f}, {0.58f, 0.8f}, 0.08f); }, Color{0.55f, 0.38f, 0.2f, 1});
            cv.Fill([](P p) { return Circle(p, {0, -0.1f}, 0.8f); }, shell);
            cv.Fill([](P p) { return std::fabs(Circle(p, {0, -0.1f}, 0.62f)) - 0.1f; }, c);
            cv.Fill([](P p) { return Circle(p, {-0.25f, 0.18f}, 0.16f); }, WithAlpha(kWhite, 0.6f));
            auto spark = Star(6, 0.22f, 0.09f, {0.64f, 0.8f});
            cv.Fill([spark](P p) { return Polygon(p, spark); }, Color{1, 0.85f, 0.2f, 1});
            break;
        }
        case ArtKind::Bolt: {
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.94f); }, Shade(c, 0.45f));
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.86f); },
                    [c](P p) { return Mix(c, kWhite, 0.45f - 0.35f * Len(p)); });
            const std::vector<P> bolt{{0.18f, 0.78f}, {-0.42f, -0.05f}, {-0.06f, -0.05f}, {-0.22f, -0.78f},
                                      {0.44f, 0.12f}, {0.08f, 0.12f},   {0.3f, 0.78f}};
            cv.Fill([bolt](P p) { return Polygon(p, bolt) - 0.07f; }, Shade(c, 0.3f));
            cv.Fill([bolt](P p) { return Polygon(p, bolt); }, Color{1, 0.97f, 0.6f, 1});
            break;
        }
        case ArtKind::TreasureBox: {
            const Color wood{0.58f, 0.34f, 0.13f, 1}, gold{0.98f, 0.78f, 0.2f, 1};
            cv.Fill([](P p) { return RoundBox(p, {0, -0.05f}, {0.86f, 0.66f}, 0.12f); }, Shade(wood, 0.6f));
            cv.Fill([](P p) { return RoundBox(p, {0, -0.05f}, {0.78f, 0.58f}, 0.1f); }, wood);
            cv.Fill([](P p) { return RoundBox(p, {0, 0.16f}, {0.8f, 0.05f}, 0.02f); }, Shade(wood, 0.5f));
            cv.Fill([](P p) {
                return std::min(RoundBox(p, {-0.48f, -0.05f}, {0.08f, 0.6f}, 0.02f),
                                RoundBox(p, {0.48f, -0.05f}, {0.08f, 0.6f}, 0.02f));
            }, gold);
            cv.Fill([](P p) { return RoundBox(p, {0, 0.05f}, {0.14f, 0.18f}, 0.05f); }, gold);
            break;
        }
        case ArtKind::BonusPoint: {
            const Color gold{0.98f, 0.78f, 0.2f, 1};
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.86f); }, Shade(gold, 0.62f));
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.76f); }, gold);
            cv.Fill([](P p) { return std::fabs(Circle(p, {0, 0}, 0.58f)) - 0.04f; }, Shade(gold, 0.75f));
            cv.Fill([](P p) {
                return std::min(RoundBox(p, {0, 0}, {0.36f, 0.1f}, 0.05f), RoundBox(p, {0, 0}, {0.1f, 0.36f}, 0.05f));
            }, kWhite);
            break;
        }
        case ArtKind::Ice:
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.94f, 0.94f}, 0.26f); }, Color{0.72f, 0.9f, 1, 0.5f});
            cv.Fill([](P p) { return std::fabs(RoundBox(p, {0, 0}, {0.88f, 0.88f}, 0.24f)) - 0.05f; },
                    WithAlpha(kWhite, 0.85f));
            cv.Fill([](P p) {
                return std::min(Capsule(p, {-0.55f, 0.1f}, {0.1f, 0.7f}, 0.05f),
                                Capsule(p, {-0.2f, -0.5f}, {0.55f, 0.25f}, 0.04f));
            }, WithAlpha(kWhite, 0.7f));
            break;
    }
    return cv.Take();
}

bool WordIs(const std::string& word, std::string_view keyword) {
    if (word.compare(0, keyword.size(), keyword) != 0) return false;
    for (std::size_t i = keyword.size(); i < word.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    return true;
}

}  // namespace

Color BlockColour(int face) {
    static constexpr std::array<Color, kBlockColours> kColours{{
        {0.91f, 0.24f, 0.22f, 1},  // red
        {0.98f, 0.79f, 0.16f, 1},  // yellow
        {0.3f, 0.74f, 0.3f, 1},    // green
        {0.2f, 0.5f, 0.93f, 1},    // blue
        {0.63f, 0.33f, 0.86f, 1},  // purple
        {0.74f, 0.77f, 0.82f, 1},  // silver
    }};
    if (face < 0) return kNeutral;
    return kColours[static_cast<std::size_t>(face % kBlockColours)];
}

ArtKey ArtForImageId(std::string_view id) {
    std::vector<std::string> words;
    std::string word;
    char previous = 0;
    for (char ch : id) {
        // camelCase names split into words too ("objTreasureBox": obj, treasure, box).
        const bool wordStart = std::isupper(static_cast<unsigned char>(ch)) && std::islower(static_cast<unsigned char>(previous));
        previous = ch;
        if (wordStart && !word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));

    ArtKey key;
    struct Rule {
        std::string_view keyword;
        ArtKind kind;
    };
    static constexpr Rule kRules[] = {
        {"mix", ArtKind::Mix},          {"mixblock", ArtKind::Mix},       {"missile", ArtKind::Line},
        {"line", ArtKind::Line},        {"horizontal", ArtKind::Line},    {"vertical", ArtKind::Line},
        {"bomb", ArtKind::Bomb},        {"bolt", ArtKind::Bolt},          {"thunderbolt", ArtKind::Bolt},
        {"treasure", ArtKind::TreasureBox}, {"treasurebox", ArtKind::TreasureBox},
        {"bonus", ArtKind::BonusPoint}, {"bonuspoint", ArtKind::BonusPoint},
        {"ice", ArtKind::Ice},          {"block", ArtKind::Face},         {"blocks", ArtKind::Face},
    };
    bool found = false;
    for (const auto& w : words) {
        for (const auto& r : kRules)
            if (WordIs(w, r.keyword) && (!found || key.kind == ArtKind::Face)) {
                key.kind = r.kind;
                found = true;
            }
    }
    if (!found) return {};
    // The colour: the last number in the id, counted from 1.
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        std::size_t digits = 0;
        while (digits < it->size() && std::isdigit(static_cast<unsigned char>((*it)[it->size() - 1 - digits]))) ++digits;
        if (digits == 0) continue;
        // A digit run beyond int is no colour (the id is outside text).
        const std::optional<int> n = Base::TryParseInt(std::string_view(*it).substr(it->size() - digits), Base::kExactNumber);
        if (n && *n >= 1 && *n <= kBlockColours) key.colour = *n - 1;
        break;
    }
    return key;
}

Color Pixels::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Pixels RasterizeArt(ArtKey key, int size) { return Draw(key, std::max(size, 4)); }

Pixels Greyscale(const Pixels& in) {
    Pixels out = in;
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const float l = 0.299f * in.rgba[i] + 0.587f * in.rgba[i + 1] + 0.114f * in.rgba[i + 2];
        const auto g = static_cast<std::uint8_t>(std::lround(std::clamp(l, 0.0f, 255.0f)));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = g;
    }
    return out;
}

}  // namespace Brindle::Platform::Sdl
