#include "engine/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextAnchor.h"
#include "engine/sdl/TextTextures.h"

namespace engine::sdl {

namespace {

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

SDL_RendererFlip Flip(const DrawItem& item) {
    int flip = SDL_FLIP_NONE;
    if (item.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (item.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    return static_cast<SDL_RendererFlip>(flip);
}

// Where a world point lands, in pixels from the upper-left corner as SDL counts.
SDL_FPoint ToPixels(const Camera& camera, Vector3 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(camera.screen().height()) - screen.y};
}

bool OffScreen(const Camera& camera, SDL_FPoint centre, float radius) {
    const auto width = static_cast<float>(camera.screen().width());
    const auto height = static_cast<float>(camera.screen().height());
    return centre.x + radius < 0.0f || centre.y + radius < 0.0f || centre.x - radius > width ||
           centre.y - radius > height;
}

// A text's picture and where it lands on screen.
struct TextBox {
    const TextTextures::Picture* picture = nullptr;
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    SDL_FPoint anchor{};
};

// None when the text is empty, too small to write or off the screen.
std::optional<TextBox> BoxText(TextTextures& texts, const DrawItem& item, const Camera& camera) {
    const TextLabel& label = *item.label;
    const float ppu = camera.pixelsPerUnit();
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(label.fontSize()) * ppu /
                                     SceneDrawer::kReferencePixelsPerUnit * item.size.y));
    if (pixelSize < 1) {
        return std::nullopt;
    }
    const TextTextures::Picture* picture = texts.Get(label, pixelSize);
    if (picture == nullptr) {
        return std::nullopt;
    }
    TextBox box;
    box.picture = picture;
    const float stretch = item.size.y > 0.0f ? item.size.x / item.size.y : 1.0f;
    box.width = static_cast<float>(picture->width) * stretch;
    box.height = static_cast<float>(picture->height);
    box.anchor = ToPixels(camera, item.position);
    if (OffScreen(camera, box.anchor, box.width + box.height)) {
        return std::nullopt;
    }
    box.left = box.anchor.x - box.width * 0.5f * static_cast<float>(TextColumn(label.alignment()));
    box.top = box.anchor.y - box.height * 0.5f * static_cast<float>(TextRow(label.alignment()));
    return box;
}

}  // namespace

using DirtyRegion::Footprint;
using DirtyRegion::PixelRect;

namespace {

uint32_t Pack(Color color) {
    return static_cast<uint32_t>(Channel(color.r)) << 24 |
           static_cast<uint32_t>(Channel(color.g)) << 16 |
           static_cast<uint32_t>(Channel(color.b)) << 8 | Channel(color.a);
}

// Whole pixels from `from` to `to`, as a sprite's edges are rounded.
std::pair<int, int> Span(float from, float to) {
    const auto start = static_cast<int>(std::lround(from));
    return {start, static_cast<int>(std::lround(to)) - start};
}

// The rectangle `rect` turned clockwise by `degrees` about `pivot` (relative to its corner),
// as the bounds of every pixel it touches, with pixels spare for rounding. A copy that is
// not turned touches its rectangle exactly.
PixelRect TurnedBounds(const SDL_Rect& rect, double degrees, SDL_Point pivot) {
    constexpr int kSpare = 2;
    if (degrees == 0.0) {
        return {rect.x, rect.y, rect.w, rect.h};
    }
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double px = rect.x + pivot.x;
    const double py = rect.y + pivot.y;
    double left = px, right = px, top = py, bottom = py;
    for (const auto& [x, y] : {std::pair<double, double>{rect.x, rect.y},
                               {rect.x + rect.w, rect.y},
                               {rect.x, rect.y + rect.h},
                               {rect.x + rect.w, rect.y + rect.h}}) {
        const double tx = px + (x - px) * c - (y - py) * s;
        const double ty = py + (x - px) * s + (y - py) * c;
        left = std::min(left, tx);
        right = std::max(right, tx);
        top = std::min(top, ty);
        bottom = std::max(bottom, ty);
    }
    const int x0 = static_cast<int>(std::floor(left)) - kSpare;
    const int y0 = static_cast<int>(std::floor(top)) - kSpare;
    return {x0, y0, static_cast<int>(std::ceil(right)) + kSpare - x0,
            static_cast<int>(std::ceil(bottom)) + kSpare - y0};
}

}  // namespace

struct SceneDrawer::Placed {
    SDL_Texture* texture = nullptr;  // null: a trail, drawn from its vertices
    SDL_Rect to{};
    double angle = 0.0;  // clockwise degrees
    SDL_Point pivot{};
    bool turned = false;  // copied with the angle, about the pivot, flipped
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Color color;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
};

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts,
                         bool keepsFrame)
    : renderer_(renderer),
      sprites_(sprites),
      texts_(texts),
      distortions_(renderer),
      keepsFrame_(keepsFrame) {}

SceneDrawer::~SceneDrawer() {
    if (backdropPicture_) {
        SDL_DestroyTexture(backdropPicture_);
    }
}

void SceneDrawer::Clear() {
    SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g),
                           Channel(kBackground.b), 255);
    SDL_RenderClear(renderer_);
}

void SceneDrawer::CollectStill(const DrawList& list) {
    still_.clear();
    for (const DrawItem& item : list.items()) {
        // Texts and particles change too often to be worth it, and a material's picture may
        // change without its renderer's fields saying so.
        if (item.kind != DrawItem::Kind::Sprite || !item.sprite->material().empty()) {
            break;
        }
        still_.push_back({item.sprite, sprites_.Get(item.sprite->sprite()), item.position,
                          item.size, item.rotation, item.color, item.flipX, item.flipY});
    }
}

bool SceneDrawer::MakeBackdrop(const DrawList& list, size_t count, const Camera& camera) {
    const int width = camera.screen().width();
    const int height = camera.screen().height();
    if (backdropPicture_ && (backdropWidth_ != width || backdropHeight_ != height)) {
        SDL_DestroyTexture(backdropPicture_);
        backdropPicture_ = nullptr;
    }
    if (backdropPicture_ == nullptr) {
        backdropPicture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
        if (backdropPicture_ == nullptr) {
            return false;
        }
        // Opaque: it is copied over whatever the screen held.
        SDL_SetTextureBlendMode(backdropPicture_, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel: no filtering to pay for.
        SDL_SetTextureScaleMode(backdropPicture_, SDL_ScaleModeNearest);
        backdropWidth_ = width;
        backdropHeight_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, backdropPicture_) != 0) {
        return false;
    }
    Clear();
    DrawItems(list, 0, count, camera);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

bool SceneDrawer::Draw(const DrawList& list, const Camera& camera, bool mayKeep) {
    if (keepsFrame_) {
        return DrawChanges(list, camera, mayKeep);
    }
    size_t from = 0;
    bool remade = false;
    if (SDL_RenderTargetSupported(renderer_)) {
        CollectStill(list);
        const StillBackdrop::Plan plan =
            backdrop_.Next(still_, {camera.position(), camera.orthographicSize(),
                                    camera.screen().width(), camera.screen().height()});
        remade = plan.remake;
        if (plan.cached > 0 && (!plan.remake || MakeBackdrop(list, plan.cached, camera))) {
            from = plan.cached;
        } else if (plan.cached > 0) {
            backdrop_.Drop();
            remade = false;
        }
    }
    const bool whole = from > 0 && from == list.items().size();
    const bool same = whole && !remade && wholeFromBackdrop_;
    wholeFromBackdrop_ = whole;
    lastBackdropItems_ = from;
    if (same && mayKeep) {
        return false;
    }
    if (from > 0) {
        SDL_RenderCopy(renderer_, backdropPicture_, nullptr, nullptr);
    } else {
        Clear();
    }
    DrawItems(list, from, list.items().size(), camera);
    texts_.EndFrame();
    distortions_.EndFrame();
    return true;
}

bool SceneDrawer::DrawChanges(const DrawList& list, const Camera& camera, bool mayKeep) {
    lastBackdropItems_ = 0;
    Place(list, camera);
    const int width = camera.screen().width();
    const int height = camera.screen().height();
    bool whole = !mayKeep || width != shownWidth_ || height != shownHeight_;
    std::vector<PixelRect> rects;
    if (!whole) {
        rects = DirtyRegion::Cover(DirtyRegion::Changed(lastFootprints_, footprints_), width,
                                   height, kDirtyTile);
        whole = static_cast<double>(DirtyRegion::Area(rects)) >
                kWholeFrameShare * static_cast<double>(width) * static_cast<double>(height);
    }
    lastFootprints_.swap(footprints_);
    shownWidth_ = width;
    shownHeight_ = height;
    if (!whole && rects.empty()) {
        dirtyRects_.clear();
        texts_.EndFrame();
        distortions_.EndFrame();
        sprites_.EndFrame();
        return false;
    }
    if (whole) {
        rects.assign(1, {0, 0, width, height});
        dirtyRects_.clear();
    } else {
        dirtyRects_ = rects;
    }
    for (const PixelRect& rect : rects) {
        const SDL_Rect clip{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g),
                               Channel(kBackground.b), 255);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < placed_.size(); ++i) {
            if (whole || lastFootprints_[i].bounds.Overlaps(rect)) {
                DrawPlaced(placed_[i]);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    distortions_.EndFrame();
    sprites_.EndFrame();
    return true;
}

void SceneDrawer::Place(const DrawList& list, const Camera& camera) {
    placed_.clear();
    footprints_.clear();
    vertices_.clear();
    for (const DrawItem& item : list.items()) {
        if (item.color.a <= 0.0f) {
            continue;
        }
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
            case DrawItem::Kind::Particle:
                PlaceSprite(item, camera);
                break;
            case DrawItem::Kind::Text:
                PlaceText(item, camera);
                break;
            case DrawItem::Kind::Trail:
                PlaceTrail(item, camera);
                break;
        }
    }
}

void SceneDrawer::AddPlaced(const Placed& placed, const void* key, const void* look, float rotation,
                            const PixelRect& bounds) {
    placed_.push_back(placed);
    Footprint print;
    print.key = key;
    print.bounds = bounds;
    print.picture = look;
    print.place = {placed.to.x, placed.to.y, placed.to.w, placed.to.h};
    print.rotation = rotation;
    print.colour = Pack(placed.color);
    print.flip = static_cast<uint8_t>(placed.flip);
    footprints_.push_back(print);
}

void SceneDrawer::PlaceSprite(const DrawItem& item, const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    const float width = item.size.x * ppu;
    const float height = item.size.y * ppu;
    const SDL_FPoint centre = ToPixels(camera, item.position);
    if (width <= 0.0f || height <= 0.0f || OffScreen(camera, centre, 0.5f * (width + height))) {
        return;
    }
    Placed placed;
    const auto [x, w] = Span(centre.x - 0.5f * width, centre.x + 0.5f * width);
    const auto [y, h] = Span(centre.y - 0.5f * height, centre.y + 0.5f * height);
    if (w <= 0 || h <= 0) {
        return;
    }
    placed.to = {x, y, w, h};
    if (item.kind == DrawItem::Kind::Particle) {
        placed.texture = sprites_.SizedParticle(w, h);
    } else if (item.sprite->material() == Distortion::kMaterial &&
               item.sprite->GetFloat("_Step", 1.0f) < 1.0f) {
        placed.texture = distortions_.Get(*item.sprite, w, h);
    } else {
        placed.texture = sprites_.GetSized(item.sprite->sprite(), w, h);
    }
    if (placed.texture == nullptr) {
        return;
    }
    placed.color = item.color;
    placed.angle = -item.rotation;
    placed.flip = Flip(item);
    placed.turned = item.rotation != 0.0f || placed.flip != SDL_FLIP_NONE;
    placed.pivot = {w / 2, h / 2};
    // A picture without alpha (opaque, see SpriteTextures) is copied as it is, unless it is
    // faded or turned (its corners then show what is behind).
    Uint32 format = 0;
    SDL_QueryTexture(placed.texture, &format, nullptr, nullptr, nullptr);
    placed.blend = !SDL_ISPIXELFORMAT_ALPHA(format) && item.color.a >= 1.0f && !placed.turned
                       ? SDL_BLENDMODE_NONE
                       : SDL_BLENDMODE_BLEND;
    const void* key = item.kind == DrawItem::Kind::Particle ? nullptr : item.sprite;
    AddPlaced(placed, key, placed.texture, item.rotation,
              TurnedBounds(placed.to, placed.angle, placed.pivot));
}

void SceneDrawer::PlaceText(const DrawItem& item, const Camera& camera) {
    const std::optional<TextBox> box = BoxText(texts_, item, camera);
    if (!box) {
        return;
    }
    const TextTextures::Picture* picture = box->picture;
    const SDL_FPoint anchor = box->anchor;
    Placed placed;
    placed.texture = picture->texture;
    placed.to = {static_cast<int>(std::lround(box->left)), static_cast<int>(std::lround(box->top)),
                 std::max(1, static_cast<int>(std::lround(box->width))), picture->height};
    placed.color = item.color;
    placed.angle = -item.rotation;
    placed.flip = Flip(item);
    placed.turned = item.rotation != 0.0f || placed.flip != SDL_FLIP_NONE;
    placed.pivot = {static_cast<int>(std::lround(anchor.x)) - placed.to.x,
                    static_cast<int>(std::lround(anchor.y)) - placed.to.y};
    AddPlaced(placed, item.label, picture->texture, item.rotation,
              TurnedBounds(placed.to, placed.angle, placed.pivot));
}

void SceneDrawer::PlaceTrail(const DrawItem& item, const Camera& camera) {
    Placed placed;
    placed.firstVertex = vertices_.size();
    placed.vertexCount = TrailTriangles(item, camera, vertices_);
    if (placed.vertexCount == 0) {
        return;
    }
    float left = vertices_[placed.firstVertex].position.x;
    float right = left;
    float top = vertices_[placed.firstVertex].position.y;
    float bottom = top;
    for (size_t i = placed.firstVertex; i < vertices_.size(); ++i) {
        left = std::min(left, vertices_[i].position.x);
        right = std::max(right, vertices_[i].position.x);
        top = std::min(top, vertices_[i].position.y);
        bottom = std::max(bottom, vertices_[i].position.y);
    }
    const int x = static_cast<int>(std::floor(left)) - 2;
    const int y = static_cast<int>(std::floor(top)) - 2;
    // A trail is never the same twice: it is keyed by nothing.
    AddPlaced(placed, nullptr, nullptr, 0.0f,
              {x, y, static_cast<int>(std::ceil(right)) + 2 - x,
               static_cast<int>(std::ceil(bottom)) + 2 - y});
}

void SceneDrawer::DrawPlaced(const Placed& placed) {
    if (placed.texture == nullptr) {
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + placed.firstVertex,
                           static_cast<int>(placed.vertexCount), nullptr, 0);
        return;
    }
    Tint(placed.texture, placed.color);
    SDL_SetTextureBlendMode(placed.texture, placed.blend);
    if (placed.turned) {
        SDL_RenderCopyEx(renderer_, placed.texture, nullptr, &placed.to, placed.angle,
                         &placed.pivot, placed.flip);
    } else {
        SDL_RenderCopy(renderer_, placed.texture, nullptr, &placed.to);
    }
}

SDL_Texture* SceneDrawer::SpriteTexture(const SpriteRenderer& sprite) {
    if (sprite.material() == Distortion::kMaterial && sprite.GetFloat("_Step", 1.0f) < 1.0f) {
        return distortions_.Get(sprite);
    }
    return sprites_.Get(sprite.sprite());
}

size_t SceneDrawer::TrailTriangles(const DrawItem& item, const Camera& camera,
                                   std::vector<SDL_Vertex>& out) {
    const TrailPaths::Path& path = *item.path;
    const TrailRenderer& trail = *item.trail;
    const auto& points = path.points;
    const float lifetime = std::max(trail.time(), 1e-3f);
    const float ppu = camera.pixelsPerUnit();
    strip_.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        // Along the strip: 0 at the object, 1 where a point is as old as the trail lasts.
        const float age =
            std::clamp(static_cast<float>(path.now - points[i].time) / lifetime, 0.0f, 1.0f);
        const float half =
            0.5f * ppu * (trail.startWidth() + (trail.endWidth() - trail.startWidth()) * age);
        const SDL_FPoint at = ToPixels(camera, points[i].position);
        const SDL_FPoint before = ToPixels(camera, points[i > 0 ? i - 1 : i].position);
        const SDL_FPoint after =
            ToPixels(camera, points[i + 1 < points.size() ? i + 1 : i].position);
        float dx = after.x - before.x;
        float dy = after.y - before.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0.0f) {
            continue;
        }
        dx /= length;
        dy /= length;
        const SDL_Color colour{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                               Channel(item.color.a * (1.0f - age))};
        strip_.push_back({{at.x - dy * half, at.y + dx * half}, colour, {0.0f, 0.0f}});
        strip_.push_back({{at.x + dy * half, at.y - dx * half}, colour, {0.0f, 0.0f}});
    }
    if (strip_.size() < 4) {
        return 0;
    }
    const size_t sections = strip_.size() / 2;
    const size_t first = out.size();
    for (size_t s = 0; s + 1 < sections; ++s) {
        for (size_t corner : {0u, 1u, 2u, 1u, 3u, 2u}) {
            out.push_back(strip_[2 * s + corner]);
        }
    }
    return out.size() - first;
}

void SceneDrawer::DrawTrail(const DrawItem& item, const Camera& camera) {
    triangles_.clear();
    if (TrailTriangles(item, camera, triangles_) > 0) {
        SDL_RenderGeometry(renderer_, nullptr, triangles_.data(),
                           static_cast<int>(triangles_.size()), nullptr, 0);
    }
}

void SceneDrawer::DrawItems(const DrawList& list, size_t from, size_t to, const Camera& camera) {
    const std::vector<DrawItem>& items = list.items();
    for (size_t i = from; i < to; ++i) {
        const DrawItem& item = items[i];
        if (item.color.a <= 0.0f) {
            continue;
        }
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                DrawSprite(item, SpriteTexture(*item.sprite), camera);
                break;
            case DrawItem::Kind::Particle:
                DrawSprite(item, sprites_.particle(), camera);
                break;
            case DrawItem::Kind::Text:
                DrawText(item, camera);
                break;
            case DrawItem::Kind::Trail:
                DrawTrail(item, camera);
                break;
        }
    }
}

void SceneDrawer::DrawSprite(const DrawItem& item, SDL_Texture* texture, const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    const float width = item.size.x * ppu;
    const float height = item.size.y * ppu;
    const SDL_FPoint centre = ToPixels(camera, item.position);
    if (texture == nullptr || width <= 0.0f || height <= 0.0f ||
        OffScreen(camera, centre, 0.5f * (width + height))) {
        return;
    }
    Tint(texture, item.color);
    const SDL_FRect to{centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
    // The engine turns counter-clockwise with y up; SDL turns clockwise with y down, which
    // looks the same on screen.
    if (item.rotation == 0.0f && !item.flipX && !item.flipY) {
        // The plain copy: SDL's software renderer turns and flips through slow extra pictures
        // even for a turn of nothing.
        SDL_RenderCopyF(renderer_, texture, nullptr, &to);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &to, -item.rotation, nullptr, Flip(item));
    }
}

void SceneDrawer::DrawText(const DrawItem& item, const Camera& camera) {
    const std::optional<TextBox> box = BoxText(texts_, item, camera);
    if (!box) {
        return;
    }
    Tint(box->picture->texture, item.color);
    const SDL_FRect to{box->left, box->top, box->width, box->height};
    const SDL_FPoint pivot{box->anchor.x - box->left, box->anchor.y - box->top};
    SDL_RenderCopyExF(renderer_, box->picture->texture, nullptr, &to, -item.rotation, &pivot,
                      Flip(item));
}

}  // namespace engine::sdl
