/*
 * Draws a draw list and its interface items through an SDL renderer, in one of two ways. Without a
 * kept frame, leading sprites that stand still come from a backdrop texture and the rest is drawn
 * over it. With a kept frame, visible items become placed records with a footprint at the same
 * index, and comparing footprints with the last frame's tells which rectangles to repaint. Where
 * the window's pixels can be reached, worker threads share the repainting in bands of rows;
 * otherwise the renderer does it item by item.
 */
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
#include "engine/sdl/PixelBlend.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextAnchor.h"
#include "engine/sdl/TextTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

// Clamped, then rounded to the nearest byte: 0.5 gives 128, and anything above 1 gives 255.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// What every plain rectangle looks like, for the footprints: its colour tells them apart.
constexpr char kPlainLook = 0;

// The colour and alpha set here stay on the texture until they are set again, and items share
// textures (all particles drawn by DrawItems use one), so a copy needs this call just before it.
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

// How many quarter turns (counter-clockwise, 1 to 3) a plain sprite that is not flipped is
// turned by, when its turn is a whole number of them; 0 otherwise (no turn, another turn, a
// particle, a sprite with a material that draws it in a way of its own, or one cut to a fill).
int QuarterTurns(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Sprite || item.sprite == nullptr || item.flipX || item.flipY ||
        !item.sprite->material().empty() || item.rotation == 0.0f ||
        !std::isfinite(item.rotation)) {
        return 0;
    }
    const float quarters = item.rotation / 90.0f;
    const float whole = std::round(quarters);
    // The tolerance is in quarter turns, so an angle within about 0.009 degrees of a right angle
    // counts as one: 90.001 does, 91 does not.
    if (std::abs(quarters - whole) > 1e-4f) {
        return 0;
    }
    // Adding 4 before the second remainder brings negative turns into range: -90 degrees gives -1
    // and then 3, while 360 gives 0.
    return ((static_cast<int>(whole) % 4) + 4) % 4;
}

// Where a world point lands, in pixels from the upper-left corner as SDL counts.
SDL_FPoint ToPixels(const Camera& camera, Vector3 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(camera.screen().height()) - screen.y};
}

// Nothing of the item shows: a trail (its head's colour in the item) shows while either of its
// ends does.
bool Unseen(const DrawItem& item) {
    return item.color.a <= 0.0f &&
           (item.kind != DrawItem::Kind::Trail || item.trail->endColor().a <= 0.0f);
}

// Takes the item as a circle around `centre`. Callers pass a radius no smaller than the item's
// farthest reach from that point, so a turned item is not dropped while one of its corners still
// shows.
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
    // The label's own position in pixels, about which a turned text turns.
    SDL_FPoint anchor{};
};

// None when the text is empty, too small to write or off the screen.
std::optional<TextBox> BoxText(TextTextures& texts, const DrawItem& item, const Camera& camera) {
    const TextLabel& label = *item.label;
    const float ppu = camera.pixelsPerUnit();
    // The size follows the camera's pixels per unit against the reference, and the vertical scale
    // alone: at twice the reference and a scale of 1, a font size of 24 is written at 48 pixels.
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
    // The picture is written for the vertical scale, so a different horizontal one is made up by
    // stretching: a size of 2 by 1 doubles the width.
    const float stretch = item.size.y > 0.0f ? item.size.x / item.size.y : 1.0f;
    box.width = static_cast<float>(picture->width) * stretch;
    box.height = static_cast<float>(picture->height);
    box.anchor = ToPixels(camera, item.position);
    // A text may lie wholly to one side of its anchor, so the radius is the full width plus
    // height, where a centred sprite needs only half of that.
    if (OffScreen(camera, box.anchor, box.width + box.height)) {
        return std::nullopt;
    }
    // The column moves the box by halves of its width: for an anchor at 300 and a box 200 wide,
    // column 0 puts the left edge at 300, column 1 at 200 and column 2 at 100. Rows work alike
    // from the top.
    box.left = box.anchor.x - box.width * 0.5f * static_cast<float>(TextColumn(label.alignment()));
    box.top = box.anchor.y - box.height * 0.5f * static_cast<float>(TextRow(label.alignment()));
    return box;
}

}  // namespace

using DirtyRegion::Footprint;
using DirtyRegion::PixelRect;

namespace {

// Red goes in the top byte and alpha in the lowest. The channels are rounded as for drawing, so
// two colours that would be drawn as the same bytes pack to the same number.
uint32_t Pack(Color color) {
    return static_cast<uint32_t>(Channel(color.r)) << 24 |
           static_cast<uint32_t>(Channel(color.g)) << 16 |
           static_cast<uint32_t>(Channel(color.b)) << 8 | Channel(color.a);
}

// Whole pixels from `from` to `to`, as a sprite's edges are rounded.
std::pair<int, int> Span(float from, float to) {
    // Both edges are rounded and the length is taken between them, so neighbours that share an
    // edge neither gap nor overlap: 10.4 to 20.6 gives start 10 and length 11, and a neighbour
    // from 20.6 starts at 21. The length may come out as 0, which callers check.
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
    // Starting from the pivot keeps it inside the bounds, which can only make them larger.
    double left = px, right = px, top = py, bottom = py;
    for (const auto& [x, y] : {std::pair<double, double>{rect.x, rect.y},
                               {rect.x + rect.w, rect.y},
                               {rect.x, rect.y + rect.h},
                               {rect.x + rect.w, rect.y + rect.h}}) {
        // With y pointing down this turns clockwise on screen: at 90 degrees, a corner 10 to the
        // right of the pivot lands 10 below it.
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

// An offset in screen pixels (y down) turned counter-clockwise on screen by `degrees`.
SDL_FPoint Turned(float dx, float dy, float degrees) {
    if (degrees == 0.0f) {
        return {dx, dy};
    }
    const float radians = degrees * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The signs are opposite to those in TurnedBounds, as this turns the other way: at 90 degrees,
    // an offset of (10, 0) becomes (0, -10), which is up on screen.
    return {dx * c + dy * s, -dx * s + dy * c};
}

// `width` x `height` fitted inside `boxWidth` x `boxHeight` at the ratio `aspect`.
std::pair<float, float> FitAspect(float boxWidth, float boxHeight, float aspect) {
    // A ratio that cannot be divided by, or that is not finite, leaves the box as it is.
    if (aspect <= 0.0f || !std::isfinite(aspect)) {
        return {boxWidth, boxHeight};
    }
    // The side that runs out first decides: a 200 x 100 box gives 100 x 100 at ratio 1, and 200 x
    // 50 at ratio 4.
    return boxWidth > boxHeight * aspect ? std::pair{boxHeight * aspect, boxHeight}
                                         : std::pair{boxWidth, boxWidth / aspect};
}

// The part of a picture `to` shows when only `share` of it, from its left, is drawn: what
// of the texture is copied, and where. False when nothing is left to draw.
bool CropFromLeft(SDL_Texture* texture, float share, bool flipped, SDL_Rect& from, SDL_Rect& to) {
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The share is applied to the place and to the texture separately, as their sizes may differ:
    // half of a place 80 wide and a texture 40 wide is 40 pixels on screen from 20 texture
    // columns.
    const int shown = static_cast<int>(std::lround(share * static_cast<float>(to.w)));
    from = {0, 0, static_cast<int>(std::lround(share * static_cast<float>(tw))), th};
    // Either width may round to nothing while the share is still above zero, so both are checked.
    if (shown <= 0 || from.w <= 0) {
        return false;
    }
    // A mirrored sprite fills from its own left, which is on the right of the screen.
    to = {flipped ? to.x + to.w - shown : to.x, to.y, shown, to.h};
    return true;
}

}  // namespace

// One thing ready to be drawn, in screen pixels, with no further need of the camera. It is a plain
// rectangle, a trail or a picture, and the drawing methods test for these in turn. AddPlaced
// stores it beside a footprint of the same index.
struct SceneDrawer::Placed {
    SDL_Texture* texture = nullptr;  // null: a trail, drawn from its vertices
    SDL_Rect to{};
    // In pixels of the texture; it holds nothing useful unless `cropped` is set.
    SDL_Rect from{};
    bool cropped = false;  // only `from` of the texture is copied
    bool clipped = false;  // drawn only within `clip`
    SDL_Rect clip{};
    double angle = 0.0;  // clockwise degrees
    // Measured from the corner of `to`, as SDL_RenderCopyEx expects. For a cropped picture it
    // still marks the centre of the whole, so it can lie outside `to`.
    SDL_Point pivot{};
    bool turned = false;  // copied with the angle, about the pivot, flipped
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // Used by the renderer's copies alone; blending on the window's pixels does not look at it.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Color color;
    // A rectangle of `color`, drawn without a picture.
    bool plain = false;
    // The picture's pixels, for blending it on the window's own (see WindowPixels).
    const SDL_Surface* pixels = nullptr;
    // A trail's cross-sections in `sections_`, and its strip in `strips_`; a trail has no
    // picture.
    size_t firstSection = 0;
    size_t sectionCount = 0;
    // Handed out by DrawChanges when the window's pixels are reachable. On the renderer's path it
    // stays 0 and is not read.
    size_t strip = 0;
    bool trail() const { return sectionCount > 0; }
};

// Helper threads and kept pixels serve the path that repaints changes, so a drawer that does not
// keep its frame asks for neither. The sprite and text caches are held by reference and have to
// outlive the drawer.
SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts,
                         bool keepsFrame)
    : renderer_(renderer),
      sprites_(sprites),
      texts_(texts),
      distortions_(renderer),
      pictures_(renderer, sprites),
      workers_(keepsFrame ? kHelpers : 0),
      keepsFrame_(keepsFrame) {
    // The software renderer blends pictures several times slower than the drawer can on the
    // window's pixels (and slower again with an alpha of their own): a window fading in over a
    // full-screen dim would miss its frame. The drawer blends the pictures it has kept itself.
    pictures_.SetKeepsPixels(keepsFrame_);
    texts_.SetKeepsPixels(keepsFrame_);
}

SceneDrawer::~SceneDrawer() {
    // SDL frees a renderer's textures along with the renderer, so the drawer has to be destroyed
    // first.
    if (backdropPicture_) {
        SDL_DestroyTexture(backdropPicture_);
    }
}

// Clears whichever target is set: the backdrop picture during MakeBackdrop, the window otherwise.
void SceneDrawer::Clear() {
    SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g),
                           Channel(kBackground.b), 255);
    SDL_RenderClear(renderer_);
}

// Gathers the leading run of sprites and stops at the first item that does not qualify. Going on
// past it would be wrong: the backdrop lies under all the rest, so a later sprite in it would lose
// its place in the drawing order. An index in `still_` is therefore also an index in the list,
// which Draw uses to know where to resume.
void SceneDrawer::CollectStill(const DrawList& list) {
    still_.clear();
    for (const DrawItem& item : list.items()) {
        // Texts and particles change too often to be worth it, and a material's picture (or
        // a fill) may change without its renderer's fields saying so.
        if (item.kind != DrawItem::Kind::Sprite || !item.sprite->material().empty() ||
            item.sprite->HasFloat("_Fill")) {
            break;
        }
        still_.push_back({item.sprite, sprites_.Get(item.sprite->sprite()), item.position,
                          item.size, item.rotation, item.color, item.flipX, item.flipY});
    }
}

// Draws the first `count` items into a texture as large as the screen. The texture is kept from
// one remake to the next and replaced when the screen size changes. After a false result Draw
// drops the backdrop and draws each item itself.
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
    // Back to the window, since Draw goes on to copy this picture there and a texture cannot be
    // copied onto itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

// Returns false when the screen already shows this frame, which can happen only when `mayKeep` is
// true; the caller then has nothing new to present. After a true result, something was drawn.
bool SceneDrawer::Draw(const DrawList& list, const Camera& camera, bool mayKeep) {
    lastTrailDraws_ = 0;
    if (keepsFrame_) {
        return DrawChanges(list, camera, mayKeep);
    }
    size_t from = 0;
    bool remade = false;
    // Without render targets there is no backdrop: `from` stays 0 and the whole list is drawn.
    if (SDL_RenderTargetSupported(renderer_)) {
        CollectStill(list);
        const StillBackdrop::Plan plan =
            backdrop_.Next(still_, {camera.position(), camera.orthographicSize(),
                                    camera.screen().width(), camera.screen().height()});
        remade = plan.remake;
        // The backdrop stands for the first `cached` items, either as it is or once it has been
        // remade. If remaking fails, `from` stays 0 and the frame is drawn from the background up.
        if (plan.cached > 0 && (!plan.remake || MakeBackdrop(list, plan.cached, camera))) {
            from = plan.cached;
        } else if (plan.cached > 0) {
            backdrop_.Drop();
            remade = false;
        }
    }
    // Only a frame made of nothing but the backdrop can be skipped, and only if the frame before
    // it was such a frame too: otherwise the screen may still show something that was drawn over
    // the backdrop.
    const bool whole = from > 0 && from == list.items().size() && list.interfaceItems().empty();
    const bool same = whole && !remade && wholeFromBackdrop_;
    wholeFromBackdrop_ = whole;
    lastBackdropItems_ = from;
    if (same && mayKeep) {
        return false;
    }
    if (from > 0) {
        // The backdrop is opaque and covers the screen, so it also serves as the clear.
        SDL_RenderCopy(renderer_, backdropPicture_, nullptr, nullptr);
    } else {
        Clear();
    }
    DrawItems(list, from, list.items().size(), camera);
    // Only interface items pass through the placed records on this path. Their footprints are
    // filled in as a by-product of AddPlaced and are not compared with anything here.
    placed_.clear();
    footprints_.clear();
    sections_.clear();
    PlaceInterface(list, false);
    for (const Placed& placed : placed_) {
        DrawPlaced(placed);
    }
    texts_.EndFrame();
    distortions_.EndFrame();
    pictures_.EndFrame();
    return true;
}

// Places the whole list before drawing any of it, because what changed is known only by setting
// the new footprints against the last frame's. The outcome is one of three: nothing to draw, a
// list of rectangles, or the whole window as one rectangle.
bool SceneDrawer::DrawChanges(const DrawList& list, const Camera& camera, bool mayKeep) {
    lastBackdropItems_ = 0;
    Place(list, camera);
    const int width = camera.screen().width();
    const int height = camera.screen().height();
    // After a change of size, the old footprints no longer describe what the window holds.
    bool whole = !mayKeep || width != shownWidth_ || height != shownHeight_;
    std::vector<PixelRect> rects;
    if (!whole) {
        rects = DirtyRegion::Cover(DirtyRegion::Changed(lastFootprints_, footprints_), width,
                                   height, kDirtyTile);
        // Past this share of the window, one full repaint takes the place of many clipped ones.
        whole = static_cast<double>(DirtyRegion::Area(rects)) >
                kWholeFrameShare * static_cast<double>(width) * static_cast<double>(height);
    }
    // From here on `lastFootprints_` describes the frame being drawn, index for index with
    // `placed_`. The drawing methods below read the bounds from it, so the swap has to come before
    // them.
    lastFootprints_.swap(footprints_);
    shownWidth_ = width;
    shownHeight_ = height;
    // Placing the items has already asked the caches for their pictures, so their frame is ended
    // even though nothing is drawn.
    if (!whole && rects.empty()) {
        dirtyRects_.clear();
        texts_.EndFrame();
        distortions_.EndFrame();
        sprites_.EndFrame();
        pictures_.EndFrame();
        return false;
    }
    if (whole) {
        rects.assign(1, {0, 0, width, height});
        // An empty list together with a true result stands for the whole window; the return value
        // is what tells it from a frame without changes.
        dirtyRects_.clear();
    } else {
        dirtyRects_ = rects;
    }
    // Looked up afresh for each frame and cleared at the end, since SDL may replace a window's
    // surface when the window is resized.
    framePixels_ = FindWindowPixels();
    if (framePixels_ != nullptr) {
        trailItems_.clear();
        // Numbers the trails, so that each has a strip of its own and helpers can prepare several
        // at once without sharing one.
        for (size_t i = 0; i < placed_.size(); ++i) {
            if (placed_[i].trail()) {
                placed_[i].strip = trailItems_.size();
                trailItems_.push_back(i);
            }
        }
        // Grown before the helpers start, because a resize would move the strips they write to. It
        // is not shrunk when there are fewer trails.
        if (strips_.size() < trailItems_.size()) {
            strips_.resize(trailItems_.size());
        }
        // Each trail is worked out once, the helpers taking their share.
        workers_.Run(static_cast<int>(trailItems_.size()), [&](int k) {
            const Placed& placed = placed_[trailItems_[static_cast<size_t>(k)]];
            strips_[placed.strip].Prepare(
                {sections_.data() + placed.firstSection, placed.sectionCount}, width, height);
        });
        lastTrailDraws_ += trailItems_.size();
        // The strips must be ready by now: several bands may read the same one at the same time.
        DrawInBands(rects, width, height);
    } else {
        DrawEach(rects, whole);
    }
    framePixels_ = nullptr;
    // The last clip set would otherwise carry over to whatever is drawn next with this renderer.
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    distortions_.EndFrame();
    sprites_.EndFrame();
    pictures_.EndFrame();
    return true;
}

// The way through the renderer, for when the window's pixels cannot be reached. All the
// backgrounds are filled first, since the items that follow may reach across several rectangles.
// `whole` means there is one rectangle, the window, so clipping and overlap tests are skipped.
void SceneDrawer::DrawEach(const std::vector<PixelRect>& rects, bool whole) {
    for (const PixelRect& rect : rects) {
        const SDL_Rect clip{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
        FillBackground(clip);
    }
    // Item by item, each into every rectangle it reaches: the rectangles do not overlap, so
    // this draws what drawing them one after the other would.
    for (size_t i = 0; i < placed_.size(); ++i) {
        const Placed& placed = placed_[i];
        // The swap in DrawChanges makes these the bounds of this very frame.
        const PixelRect& bounds = lastFootprints_[i].bounds;
        if (placed.trail()) {
            trailAreas_.clear();
            for (const PixelRect& rect : rects) {
                if (whole || bounds.Overlaps(rect)) {
                    trailAreas_.push_back({rect.x, rect.y, rect.w, rect.h});
                }
            }
            DrawPlacedTrail(placed, trailAreas_);
            continue;
        }
        for (const PixelRect& rect : rects) {
            if (whole || bounds.Overlaps(rect)) {
                const SDL_Rect clip{rect.x, rect.y, rect.w, rect.h};
                SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
                DrawPlaced(placed, whole ? nullptr : &clip);
            }
        }
    }
}

// Splits the repainting by rows: a band is painted from background to topmost item by a single
// thread, so no two threads write the same row. Items are added to their bands in list order,
// which keeps the overlaps right within a band, and an item that spans several bands is drawn
// piece by piece.
void SceneDrawer::DrawInBands(const std::vector<PixelRect>& rects, int width, int height) {
    // Rounded up, so that the last band takes the rows left over. If a band had 64 rows, a height
    // of 720 would need 12 bands, the last with 16 rows.
    const auto bands = static_cast<size_t>((height + kBandRows - 1) / kBandRows);
    // The lists only grow, so that their storage is reused. Entries past `bands` may hold an
    // earlier frame's items; they are neither cleared nor read.
    if (bandItems_.size() < bands) {
        bandItems_.resize(bands);
        bandAreas_.resize(bands);
    }
    for (size_t band = 0; band < bands; ++band) {
        bandItems_[band].clear();
        bandAreas_[band].clear();
        const PixelRect rows{0, static_cast<int>(band) * kBandRows, width,
                             std::min(kBandRows, height - static_cast<int>(band) * kBandRows)};
        for (const PixelRect& rect : rects) {
            if (rect.Overlaps(rows)) {
                // A changed rectangle is cut at the band's edges, so each piece stays within the
                // rows of its own band.
                const int top = std::max(rect.y, rows.y);
                const int bottom = std::min(rect.y + rect.h, rows.y + rows.h);
                bandAreas_[band].push_back({rect.x, top, rect.w, bottom - top});
            }
        }
    }
    // A band is handed to the helpers unless something in it needs the renderer.
    direct_.assign(bands, true);
    for (size_t i = 0; i < placed_.size(); ++i) {
        const PixelRect& bounds = lastFootprints_[i].bounds;
        const int top = std::max(bounds.y, 0);
        const int bottom = std::min(bounds.y + bounds.h, height);
        // Items that are clipped away or lie off the window join no band, and so cannot force one
        // onto the renderer either.
        if (bounds.empty() || top >= bottom || bounds.x >= width || bounds.x + bounds.w <= 0) {
            continue;
        }
        const bool direct = Direct(placed_[i]);
        // The last row touched is `bottom` - 1: with bands of 64 rows, an item from row 60 up to
        // but not including 128 belongs to bands 0 and 1, not 2.
        for (int band = top / kBandRows; band <= (bottom - 1) / kBandRows; ++band) {
            // Only rows are compared here; whether the item meets a changed area of the band is
            // tested when the band is drawn.
            bandItems_[static_cast<size_t>(band)].push_back(static_cast<uint32_t>(i));
            direct_[static_cast<size_t>(band)] = direct_[static_cast<size_t>(band)] && direct;
        }
    }
    directBands_.clear();
    for (size_t band = 0; band < bands; ++band) {
        // No changed area in these rows, so what the window holds there is kept.
        if (bandAreas_[band].empty()) {
            continue;
        }
        if (direct_[band]) {
            directBands_.push_back(static_cast<int>(band));
        } else {
            // Drawn at once on the calling thread, because an SDL renderer is not to be used from
            // several threads.
            DrawBand(band);
        }
    }
    // Whatever the renderer still has queued must reach the window before helpers write to the
    // same surface.
    SDL_RenderFlush(renderer_);
    auto draw = [this](int k) {
        DrawBandDirect(static_cast<size_t>(directBands_[static_cast<size_t>(k)]));
    };
    if (SDL_MUSTLOCK(framePixels_)) {
        // Locking is counted on the surface: one thread at a time.
        for (int k = 0; k < static_cast<int>(directBands_.size()); ++k) {
            draw(k);
        }
        return;
    }
    workers_.Run(static_cast<int>(directBands_.size()), draw);
}

// Paints a band that holds at least one item only the renderer can draw. Direct blends and
// renderer copies alternate here, and their order holds because WindowPixels flushes the
// renderer's queue before each direct blend.
void SceneDrawer::DrawBand(size_t band) {
    const std::vector<SDL_Rect>& areas = bandAreas_[band];
    for (const SDL_Rect& area : areas) {
        FillBackground(area);
    }
    for (const uint32_t i : bandItems_[band]) {
        const Placed& placed = placed_[i];
        const PixelRect& bounds = lastFootprints_[i].bounds;
        if (placed.trail()) {
            trailAreas_.clear();
            for (const SDL_Rect& area : areas) {
                if (bounds.Overlaps({area.x, area.y, area.w, area.h})) {
                    trailAreas_.push_back(area);
                }
            }
            if (!trailAreas_.empty()) {
                strips_[placed.strip].Blend(WindowPixels(), trailAreas_);
            }
            continue;
        }
        for (const SDL_Rect& area : areas) {
            if (bounds.Overlaps({area.x, area.y, area.w, area.h})) {
                // Set again for each area, since the renderer's copy would otherwise cover the
                // item's whole rectangle.
                SDL_RenderSetClipRect(renderer_, &area);
                DrawPlaced(placed, &area);
            }
        }
    }
}

// May run on several helpers at once, so it writes only within its band's areas, reads shared
// lists that stay fixed meanwhile, and must not touch the renderer. The items here have passed
// Direct, which DrawDirect depends on.
void SceneDrawer::DrawBandDirect(size_t band) const {
    SDL_Surface* window = framePixels_;
    const std::vector<SDL_Rect>& areas = bandAreas_[band];
    for (const SDL_Rect& area : areas) {
        PixelBlend::Fill(window, area, kBackground);
    }
    // One list per thread, so helpers do not share it, and its storage is reused from band to
    // band.
    thread_local std::vector<SDL_Rect> crossed;
    for (const uint32_t i : bandItems_[band]) {
        const Placed& placed = placed_[i];
        const PixelRect& bounds = lastFootprints_[i].bounds;
        crossed.clear();
        for (const SDL_Rect& area : areas) {
            if (bounds.Overlaps({area.x, area.y, area.w, area.h})) {
                crossed.push_back(area);
            }
        }
        if (placed.trail()) {
            if (!crossed.empty()) {
                strips_[placed.strip].Blend(window, crossed);
            }
            continue;
        }
        for (const SDL_Rect& area : crossed) {
            DrawDirect(window, placed, area);
        }
    }
}

void SceneDrawer::FillBackground(const SDL_Rect& area) {
    if (SDL_Surface* window = WindowPixels()) {
        // Straight into the pixels: SDL's own fill would keep to the clip its renderer last
        // left on the window.
        PixelBlend::Fill(window, area, kBackground);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(kBackground.r), Channel(kBackground.g),
                           Channel(kBackground.b), 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Fills `placed_`, `footprints_` and `sections_` for one frame in drawing order. The interface
// comes last, so that it lies over the scene.
void SceneDrawer::Place(const DrawList& list, const Camera& camera) {
    placed_.clear();
    footprints_.clear();
    sections_.clear();
    // A particle is drawn when its own number falls within the share: the same particles
    // frame after frame, so that none flickers while the share holds.
    const auto particleCut =
        static_cast<uint32_t>(std::min(ParticleShare(list, camera) * 4294967296.0, 4294967295.0));
    for (const DrawItem& item : list.items()) {
        if (Unseen(item)) {
            continue;
        }
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                PlaceSprite(item, camera);
                break;
            case DrawItem::Kind::Particle:
                // With a share of 0.25 the cut is 1073741824, a quarter of the 32-bit range, so
                // evenly spread seeds pass one time in four. A share of 1 is capped at 4294967295,
                // which lets the highest 32-bit seed through as well.
                if (item.seed <= particleCut) {
                    PlaceSprite(item, camera);
                }
                break;
            case DrawItem::Kind::Text:
                PlaceText(item, camera);
                break;
            case DrawItem::Kind::Trail:
                PlaceTrail(item, camera);
                break;
        }
    }
    PlaceInterface(list, true);
}

double SceneDrawer::ParticleShare(const DrawList& list, const Camera& camera) {
    // A board of specials going off sends thousands of sparks at once: blended one by one
    // they would take more than a frame at a phone's resolution, while a share of them
    // looks the same in that storm.
    const float ppu = camera.pixelsPerUnit();
    double covered = 0.0;
    for (const DrawItem& item : list.items()) {
        if (item.kind == DrawItem::Kind::Particle && item.color.a > 0.0f) {
            // Sums up areas as if nothing overlapped, since each overlapping particle has to be
            // blended too. Particles off the screen count as well.
            covered +=
                static_cast<double>(item.size.x * ppu) * static_cast<double>(item.size.y * ppu);
        }
    }
    const double budget = kParticleShare * static_cast<double>(camera.screen().width()) *
                          static_cast<double>(camera.screen().height());
    // With a budget of 100000 pixels and 400000 covered, the share is 0.25. Without particles,
    // `covered` is 0 and the share is 1, so there is no division by zero.
    return covered > budget ? budget / covered : 1.0;
}

// Adds a record and its footprint together, which keeps the two lists matched by index; items must
// not be added to either list in another way. `key` names the item from one frame to the next, and
// is null for particles and trails. `look` stands for its picture.
void SceneDrawer::AddPlaced(const Placed& placed, const void* key, const void* look, float rotation,
                            const PixelRect& bounds) {
    placed_.push_back(placed);
    Footprint print;
    print.key = key;
    print.bounds = bounds;
    if (placed.clipped) {
        SDL_Rect within{};
        const SDL_Rect all{bounds.x, bounds.y, bounds.w, bounds.h};
        if (SDL_IntersectRect(&all, &placed.clip, &within) == SDL_FALSE) {
            // Clipped away entirely: the item keeps its index but has empty bounds, so it reaches
            // no area.
            within = {bounds.x, bounds.y, 0, 0};
        }
        print.bounds = {within.x, within.y, within.w, within.h};
    }
    print.picture = look;
    print.place = {placed.to.x, placed.to.y, placed.to.w, placed.to.h};
    print.rotation = rotation;
    print.colour = Pack(placed.color);
    print.flip = static_cast<uint8_t>(placed.flip);
    footprints_.push_back(print);
}

// Rounds the sprite to whole pixels and asks for a picture of exactly that size, so that drawing
// it is a copy without scaling. Items with no visible size, off the screen or without a picture
// add nothing.
void SceneDrawer::PlaceSprite(const DrawItem& item, const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    const float width = item.size.x * ppu;
    const float height = item.size.y * ppu;
    const SDL_FPoint centre = ToPixels(camera, item.position);
    if (width <= 0.0f || height <= 0.0f || OffScreen(camera, centre, 0.5f * (width + height))) {
        return;
    }
    Placed placed;
    // A quarter turn is taken from a picture that is already turned. `angle` and `turned` then
    // stay off, and the item can be blended straight onto the window.
    const int turns = QuarterTurns(item);
    // A quarter turn lays the picture's width along the screen's height.
    const float across = turns % 2 == 0 ? width : height;
    const float down = turns % 2 == 0 ? height : width;
    const auto [x, w] = Span(centre.x - 0.5f * across, centre.x + 0.5f * across);
    const auto [y, h] = Span(centre.y - 0.5f * down, centre.y + 0.5f * down);
    // A sprite thinner than a pixel may round to nothing.
    if (w <= 0 || h <= 0) {
        return;
    }
    placed.to = {x, y, w, h};
    if (item.kind == DrawItem::Kind::Particle) {
        placed.texture = sprites_.SizedParticle(w, h);
    } else if (item.sprite->material() == Distortion::kMaterial &&
               item.sprite->GetFloat("_Step", 1.0f) < 1.0f) {
        placed.texture = distortions_.Get(*item.sprite, w, h);
    } else if (turns != 0) {
        // `w` and `h` are the size on screen, while the picture is asked for by its size before
        // turning: a place 40 x 100 after one quarter turn needs a picture 100 x 40.
        placed.texture = turns % 2 == 0 ? sprites_.GetSized(item.sprite->sprite(), w, h, turns)
                                        : sprites_.GetSized(item.sprite->sprite(), h, w, turns);
    } else {
        placed.texture = sprites_.GetSized(item.sprite->sprite(), w, h);
    }
    if (placed.texture == nullptr) {
        return;
    }
    placed.color = item.color;
    // Zero for a quarter turn, which the picture already holds; otherwise negated for SDL's
    // clockwise angles.
    placed.angle = turns != 0 ? 0.0 : -item.rotation;
    placed.flip = Flip(item);
    placed.turned = (item.rotation != 0.0f && turns == 0) || placed.flip != SDL_FLIP_NONE;
    placed.pivot = {w / 2, h / 2};
    if (const std::optional<float> share =
            item.kind == DrawItem::Kind::Sprite ? item.sprite->FilledShare() : std::nullopt) {
        // The crop narrows `placed.to` itself, so the pivot is measured anew: a sprite 100 wide
        // filled to a quarter from its left is 25 wide, with its pivot at 50, beyond its right
        // edge.
        if (!CropFromLeft(placed.texture, *share, item.flipX, placed.from, placed.to)) {
            return;
        }
        placed.cropped = true;
        placed.pivot = {x + w / 2 - placed.to.x, y + h / 2 - placed.to.y};  // the whole's centre
    }
    // A picture without alpha (opaque, see SpriteTextures) is copied as it is, unless it is
    // faded or turned (its corners then show what is behind).
    if (keepsFrame_) {
        // Null when no pixels are kept for this texture, which leaves the item to the renderer.
        placed.pixels = pictures_.Pixels(placed.texture);
    }
    Uint32 format = 0;
    SDL_QueryTexture(placed.texture, &format, nullptr, nullptr, nullptr);
    placed.blend = !SDL_ISPIXELFORMAT_ALPHA(format) && item.color.a >= 1.0f && !placed.turned
                       ? SDL_BLENDMODE_NONE
                       : SDL_BLENDMODE_BLEND;
    // A sprite is followed by its renderer object's address; a particle has no such object in the
    // item.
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
    // BoxText stretches the width alone, so the height is the picture's own. A narrow stretch
    // could round the width to 0, hence the minimum of 1.
    placed.to = {static_cast<int>(std::lround(box->left)), static_cast<int>(std::lround(box->top)),
                 std::max(1, static_cast<int>(std::lround(box->width))), picture->height};
    placed.color = item.color;
    placed.angle = -item.rotation;
    placed.flip = Flip(item);
    placed.turned = item.rotation != 0.0f || placed.flip != SDL_FLIP_NONE;
    // The pivot is the anchor and not the middle of the box, so a text in the left column turns
    // about its left edge.
    placed.pivot = {static_cast<int>(std::lround(anchor.x)) - placed.to.x,
                    static_cast<int>(std::lround(anchor.y)) - placed.to.y};
    placed.pixels = keepsFrame_ ? picture->pixels : nullptr;
    AddPlaced(placed, item.label, picture->texture, item.rotation,
              TurnedBounds(placed.to, placed.angle, placed.pivot));
}

void SceneDrawer::PlaceTrail(const DrawItem& item, const Camera& camera) {
    Placed placed;
    // The trails of a frame share one vector, so a start index is kept; a pointer would be lost
    // when the vector grows.
    placed.firstSection = sections_.size();
    placed.sectionCount = TrailSections(item, camera, sections_);
    if (placed.sectionCount == 0) {
        return;
    }
    placed.color = item.color;
    float left = sections_[placed.firstSection].left.x;
    float right = left;
    float top = sections_[placed.firstSection].left.y;
    float bottom = top;
    // This trail was appended last, so running to the end of the vector visits its sections and no
    // others.
    for (size_t i = placed.firstSection; i < sections_.size(); ++i) {
        for (const Vector2& corner : {sections_[i].left, sections_[i].right}) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
    }
    // Rounded outwards with two pixels to spare, so that the footprint also covers pixels the
    // edges only graze.
    const int x = static_cast<int>(std::floor(left)) - 2;
    const int y = static_cast<int>(std::floor(top)) - 2;
    // A trail is never the same twice: it is keyed by nothing.
    AddPlaced(placed, nullptr, nullptr, 0.0f,
              {x, y, static_cast<int>(std::ceil(right)) + 2 - x,
               static_cast<int>(std::ceil(bottom)) + 2 - y});
}

// `area` is the rectangle being repainted, already set as the renderer's clip by the caller, or
// null when the whole window is drawn.
void SceneDrawer::DrawPlaced(const Placed& placed, const SDL_Rect* area) {
    if (placed.clipped) {
        SDL_Rect within{};
        if (area != nullptr && SDL_IntersectRect(area, &placed.clip, &within) == SDL_FALSE) {
            return;
        }
        SDL_RenderSetClipRect(renderer_, area != nullptr ? &within : &placed.clip);
        Placed unclipped = placed;
        unclipped.clipped = false;
        DrawPlaced(unclipped, area);
        SDL_RenderSetClipRect(renderer_, area);
        return;
    }
    if (placed.plain) {
        DrawPlain(placed, area);
        return;
    }
    // Opaque pictures too: a copy through the renderer between two blends here costs a flush
    // of its queue, which is more than the copy.
    if (placed.pixels != nullptr && !placed.turned && BlendOnWindow(placed, area)) {
        return;
    }
    if (placed.texture == nullptr) {
        return;  // a trail, which DrawPlacedTrail draws
    }
    Tint(placed.texture, placed.color);
    SDL_SetTextureBlendMode(placed.texture, placed.blend);
    const SDL_Rect* from = placed.cropped ? &placed.from : nullptr;
    if (placed.turned) {
        SDL_RenderCopyEx(renderer_, placed.texture, from, &placed.to, placed.angle, &placed.pivot,
                         placed.flip);
    } else {
        SDL_RenderCopy(renderer_, placed.texture, from, &placed.to);
    }
}

// Gives the surface to blend on, or null when the frame has to go through the renderer.
// `targetPixels_`, if set, takes the place of the window's surface.
SDL_Surface* SceneDrawer::FindWindowPixels() {
    if (!keepsFrame_) {
        return nullptr;
    }
    SDL_Window* window = targetPixels_ ? nullptr : SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = targetPixels_ ? targetPixels_
                           : window      ? SDL_GetWindowSurface(window)
                                         : nullptr;
    int width = 0;
    int height = 0;
    // The placed rectangles are in the renderer's pixels, so a surface of another size would put
    // them in the wrong spot.
    if (surface == nullptr || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 ||
        surface->w != width || surface->h != height || !PixelBlend::Suits(surface)) {
        return nullptr;
    }
    return surface;
}

// To be called before each direct blend on the drawing thread and not once for several, because
// renderer draws may be queued in between. DrawBandDirect reads `framePixels_` itself instead: it
// may run on a helper, and the queue is flushed before it starts.
SDL_Surface* SceneDrawer::WindowPixels() {
    if (framePixels_ == nullptr) {
        return nullptr;
    }
    // What the renderer has still to draw goes under what is blended here.
    SDL_RenderFlush(renderer_);
    return framePixels_;
}

void SceneDrawer::DrawPlain(const Placed& placed, const SDL_Rect* area) {
    SDL_Rect to = placed.to;
    // Cut to the area here, because a fill straight into the pixels does not heed the renderer's
    // clip.
    if (area != nullptr && SDL_IntersectRect(area, &placed.to, &to) == SDL_FALSE) {
        return;
    }
    if (SDL_Surface* window = WindowPixels()) {
        PixelBlend::Fill(window, to, placed.color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(placed.color.r), Channel(placed.color.g),
                           Channel(placed.color.b), Channel(placed.color.a));
    SDL_RenderFillRect(renderer_, &to);
}

// Tells whether an item can be drawn without the renderer: a plain rectangle, a trail, or an
// unturned picture with kept pixels that is copied one to one. In DrawInBands, a single item that
// fails this sends every band it touches to the renderer.
bool SceneDrawer::Direct(const Placed& placed) {
    if (placed.plain || placed.trail()) {
        return true;
    }
    if (placed.pixels == nullptr || placed.turned) {
        return false;
    }
    const SDL_Rect from =
        placed.cropped ? placed.from : SDL_Rect{0, 0, placed.pixels->w, placed.pixels->h};
    // A text picture 100 wide that lands 150 wide fails here, since PixelBlend copies without
    // scaling.
    return from.w == placed.to.w && from.h == placed.to.h;  // else stretched
}

// Expects a plain rectangle or a picture that Direct accepts, as `pixels` is read without a check.
// Trails are handled by the callers. `area` is a copy, so narrowing it to the clip leaves the
// caller's own as it was.
void SceneDrawer::DrawDirect(SDL_Surface* window, const Placed& placed, SDL_Rect area) {
    if (placed.clipped && SDL_IntersectRect(&area, &placed.clip, &area) == SDL_FALSE) {
        return;
    }
    SDL_Rect to{};
    if (SDL_IntersectRect(&area, &placed.to, &to) == SDL_FALSE) {
        return;
    }
    if (placed.plain) {
        PixelBlend::Fill(window, to, placed.color);
        return;
    }
    const SDL_Rect from =
        placed.cropped ? placed.from : SDL_Rect{0, 0, placed.pixels->w, placed.pixels->h};
    // The start in the picture moves along with the cut: an uncropped picture placed at x 100, for
    // an area that begins at 130, is read from column 30.
    PixelBlend::Copy(window, to, placed.pixels, from.x + (to.x - placed.to.x),
                     from.y + (to.y - placed.to.y), placed.color);
}

// False means that nothing was drawn and the caller still has to copy through the renderer.
bool SceneDrawer::BlendOnWindow(const Placed& placed, const SDL_Rect* area) {
    if (!Direct(placed)) {
        return false;  // stretched: the renderer's own copy
    }
    SDL_Surface* window = WindowPixels();
    if (window == nullptr) {
        return false;
    }
    SDL_Rect screen{0, 0, window->w, window->h};
    DrawDirect(window, placed, area != nullptr ? *area : screen);
    return true;
}

// Gives the sprite's picture without a drawn size, for DrawSprite to stretch, where PlaceSprite
// asks for one made to measure.
SDL_Texture* SceneDrawer::SpriteTexture(const SpriteRenderer& sprite) {
    if (sprite.material() == Distortion::kMaterial && sprite.GetFloat("_Step", 1.0f) < 1.0f) {
        return distortions_.Get(sprite);
    }
    return sprites_.Get(sprite.sprite());
}

// Appends a cross-section for each usable point, from the tail to the object: two edge points
// across the path, with colour and alpha. Returns how many were added. With fewer than two there
// is no strip to span, so it returns 0 and leaves `out` as it was.
size_t SceneDrawer::TrailSections(const DrawItem& item, const Camera& camera,
                                  std::vector<TrailStrip::Section>& out) {
    const TrailPaths::Path& path = *item.path;
    const TrailRenderer& trail = *item.trail;
    const auto& points = path.points;
    // A trail time of 0 would otherwise divide by zero below.
    const float lifetime = std::max(trail.time(), 1e-3f);
    const float ppu = camera.pixelsPerUnit();
    // Where each point is on the screen, and how far along the path from its tail.
    thread_local std::vector<SDL_FPoint> spots;
    thread_local std::vector<float> along;
    spots.clear();
    along.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        spots.push_back(ToPixels(camera, points[i].position));
        const float step =
            i > 0 ? std::hypot(spots[i].x - spots[i - 1].x, spots[i].y - spots[i - 1].y) : 0.0f;
        // Running length from the tail: steps of 30 and 10 pixels give 0, 30 and 40.
        along.push_back(i > 0 ? along[i - 1] + step : 0.0f);
    }
    const float travelled = along.empty() ? 0.0f : along.back();
    const Color head = item.color;
    const Color end = trail.endColor();
    const size_t first = out.size();
    for (size_t i = 0; i < points.size(); ++i) {
        // Along the strip: 0 at the object, 1 where a point is as old as the trail lasts.
        const float age =
            std::clamp(static_cast<float>(path.now - points[i].time) / lifetime, 0.0f, 1.0f);
        // The colour runs evenly along the strip's length, from the head's at the object to
        // the end's at the tail, however young the trail still is.
        const float toTail = travelled > 0.0f ? 1.0f - along[i] / travelled : 0.0f;
        // Colour goes by length while width goes by age. On a path 40 pixels long, a point 10 from
        // the tail has `toTail` 0.75, so its colour is three quarters of the way from the head's
        // to the end's.
        auto between = [toTail](float from, float to) { return from + (to - from) * toTail; };
        // Half the width in pixels: widths of 1 and 0, at age 0.5 and 80 pixels per unit, give 20.
        const float half =
            0.5f * ppu * (trail.startWidth() + (trail.endWidth() - trail.startWidth()) * age);
        const SDL_FPoint at = spots[i];
        // The direction is taken between the two neighbours, which smooths bends; the first and
        // last points stand in for the neighbour they lack.
        const SDL_FPoint before = spots[i > 0 ? i - 1 : i];
        const SDL_FPoint after = spots[i + 1 < points.size() ? i + 1 : i];
        float dx = after.x - before.x;
        float dy = after.y - before.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // The neighbours coincide, so there is no direction to set the section across, and
        // dividing would give no usable number.
        if (length <= 0.0f) {
            continue;
        }
        dx /= length;
        dy /= length;
        // The edges lie at right angles to the direction: for a path going right, `left` is below
        // the point on screen and `right` above it. Alpha is multiplied by 1 - `age` as well, so
        // points as old as the trail lasts vanish even if the end colour is opaque.
        out.push_back({{at.x - dy * half, at.y + dx * half},
                       {at.x + dy * half, at.y - dx * half},
                       Channel(between(head.a, end.a) * (1.0f - age)),
                       Channel(between(head.r, end.r)),
                       Channel(between(head.g, end.g)),
                       Channel(between(head.b, end.b))});
    }
    if (out.size() - first < 2) {
        out.resize(first);
        return 0;
    }
    return out.size() - first;
}

// Spans two triangles between each pair of neighbouring sections, so 5 sections give 24 vertices.
// They carry their own colours and zero texture coordinates, as no texture is drawn with them.
void SceneDrawer::TrailTriangles(const TrailStrip::Section* sections, size_t count,
                                 std::vector<SDL_Vertex>& out) {
    out.clear();
    auto corner = [&](size_t section, bool right) {
        const TrailStrip::Section& s = sections[section];
        const Vector2 at = right ? s.right : s.left;
        return SDL_Vertex{{at.x, at.y}, {s.red, s.green, s.blue, s.alpha}, {0.0f, 0.0f}};
    };
    // Written as `s + 1 < count` because `count` - 1 would wrap around for an unsigned 0.
    for (size_t s = 0; s + 1 < count; ++s) {
        for (const auto& [section, right] : {std::pair{s, false},
                                             {s, true},
                                             {s + 1, false},
                                             {s, true},
                                             {s + 1, true},
                                             {s + 1, false}}) {
            out.push_back(corner(section, right));
        }
    }
}

// Builds the triangles once and submits all of them for each area, leaving the cut to the clip.
// The clip stays on the last area afterwards; DrawEach sets its own before the next picture.
void SceneDrawer::DrawPlacedTrail(const Placed& placed, const std::vector<SDL_Rect>& areas) {
    TrailTriangles(sections_.data() + placed.firstSection, placed.sectionCount, triangles_);
    for (const SDL_Rect& area : areas) {
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_RenderGeometry(renderer_, nullptr, triangles_.data(),
                           static_cast<int>(triangles_.size()), nullptr, 0);
        ++lastTrailDraws_;
    }
}

void SceneDrawer::DrawTrail(const DrawItem& item, const Camera& camera) {
    strip_.clear();
    if (TrailSections(item, camera, strip_) > 0) {
        TrailTriangles(strip_.data(), strip_.size(), triangles_);
        SDL_RenderGeometry(renderer_, nullptr, triangles_.data(),
                           static_cast<int>(triangles_.size()), nullptr, 0);
        ++lastTrailDraws_;
    }
}

// Draws the items from `from` up to, but not including, `to` in list order, straight through the
// renderer and without placed records. It serves both the backdrop and what lies over it. Every
// particle that is not fully clear is passed on, with no share taken.
void SceneDrawer::DrawItems(const DrawList& list, size_t from, size_t to, const Camera& camera) {
    const std::vector<DrawItem>& items = list.items();
    for (size_t i = from; i < to; ++i) {
        const DrawItem& item = items[i];
        if (Unseen(item)) {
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
    // Kept in fractions of a pixel, unlike the whole pixels of PlaceSprite.
    SDL_FRect to{centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
    if (const std::optional<float> share =
            item.sprite ? item.sprite->FilledShare() : std::nullopt) {
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const SDL_Rect from{0, 0, static_cast<int>(std::lround(*share * static_cast<float>(tw))),
                            th};
        const float shown = *share * width;
        if (from.w <= 0 || shown <= 0.0f) {
            return;
        }
        // A quarter of a sprite 100 wide at x 0 is drawn at 0, or at 75 when mirrored; the pivot
        // is then 50 or -25 from the part's corner, which is the whole sprite's centre either way.
        const SDL_FRect part{item.flipX ? to.x + width - shown : to.x, to.y, shown, height};
        const SDL_FPoint pivot{centre.x - part.x, centre.y - part.y};
        SDL_RenderCopyExF(renderer_, texture, &from, &part, -item.rotation, &pivot, Flip(item));
        return;
    }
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
    // The anchor, measured from the box's corner, is where a turned text stays fixed.
    const SDL_FPoint pivot{box->anchor.x - box->left, box->anchor.y - box->top};
    SDL_RenderCopyExF(renderer_, box->picture->texture, nullptr, &to, -item.rotation, &pivot,
                      Flip(item));
}

}  // namespace engine::sdl

namespace engine::sdl {

// `sized` asks for simple images and icons made at their drawn size, and for kept pixels where
// there are some. When it is false, the renderer stretches the sprite's own picture.
void SceneDrawer::PlaceInterface(const DrawList& list, bool sized) {
    for (const InterfaceItem& item : list.interfaceItems()) {
        if (item.image != nullptr) {
            PlaceImage(item, sized);
        } else if (item.text != nullptr) {
            PlaceInterfaceText(item, sized);
        }
    }
}

void SceneDrawer::PlaceImage(const InterfaceItem& item, bool sized) {
    using ui::Image;
    const Image& image = *item.image;
    const std::string& sprite = image.sprite();
    float width = item.size.x;
    float height = item.size.y;
    // A sliced image fills its rectangle whatever its ratio, so the flag is passed over for it.
    if (image.preserveAspect() && image.type() != Image::Type::Sliced) {
        std::tie(width, height) = FitAspect(width, height, pictures_.Aspect(sprite));
    }
    // Interface items are already in screen pixels with y pointing down, so no camera is involved.
    const auto [x, w] = Span(item.centre.x - 0.5f * width, item.centre.x + 0.5f * width);
    const auto [y, h] = Span(item.centre.y - 0.5f * height, item.centre.y + 0.5f * height);
    if (w <= 0 || h <= 0) {
        return;
    }
    Placed placed;
    placed.to = {x, y, w, h};
    placed.clipped = item.clipped;
    placed.clip = {item.clipX, item.clipY, item.clipW, item.clipH};
    placed.color = item.color;
    placed.angle = -item.rotation;
    placed.flip = item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    placed.turned = item.rotation != 0.0f || item.flipX;
    placed.pivot = {w / 2, h / 2};
    const bool filled = image.type() == Image::Type::Filled;
    const Image::FillMethod method = image.fillMethod();
    // A filled rectangle cannot be turned, so a turned image keeps to a picture even when its
    // sprite is plain.
    if (sized && image.type() == Image::Type::Simple && !placed.turned && pictures_.Plain(sprite)) {
        // A dim over the whole screen: no picture at all, just its colour.
        placed.plain = true;
        AddPlaced(placed, item.image, &kPlainLook, item.rotation,
                  {placed.to.x, placed.to.y, placed.to.w, placed.to.h});
        return;
    }
    if (image.type() == Image::Type::Sliced) {
        const Image::Border border = image.border();
        auto scaled = [](float size, float scale) {
            return std::max(0, static_cast<int>(std::lround(size * scale)));
        };
        auto own = [](float size) { return std::max(0, static_cast<int>(std::lround(size))); };
        // The borders are given twice: in the sprite's pixels, where it is cut, and scaled, as
        // wide as they are drawn. A border of 12 at scale 1.5 is cut at 12 and drawn 18 wide.
        placed.texture = pictures_.Sliced(
            sprite, own(border.left), own(border.bottom), own(border.right), own(border.top),
            {scaled(border.left, item.scale.x), scaled(border.bottom, item.scale.y),
             scaled(border.right, item.scale.x), scaled(border.top, item.scale.y)},
            w, h);
    } else if (filled && method == Image::FillMethod::Radial360) {
        // Nothing is swept, so no picture is asked for.
        if (image.fillAmount() <= 0.0f) {
            return;
        }
        placed.texture = pictures_.Radial(sprite, w, h, image.fillAmount(), image.fillOrigin(),
                                          image.fillClockwise());
    } else {
        placed.texture = sized ? pictures_.Sized(sprite, w, h) : pictures_.Whole(sprite);
    }
    if (placed.texture == nullptr) {
        return;
    }
    // A horizontal or vertical fill cuts the place and the texture by the same amount. A radial
    // one needs no cut, as its picture already holds only the swept part.
    if (filled && method != Image::FillMethod::Radial360) {
        const float amount = image.fillAmount();
        int tw = 0;
        int th = 0;
        // Asked from the texture, because when `sized` is false it has the sprite's size and not
        // `w` x `h`.
        SDL_QueryTexture(placed.texture, nullptr, nullptr, &tw, &th);
        SDL_Rect to = placed.to;
        SDL_Rect from{0, 0, tw, th};
        // Origin 1 is the right for a horizontal fill and the top for a vertical one.
        const bool fromFar = image.fillOrigin() == 1;
        if (method == Image::FillMethod::Horizontal) {
            // At 0.25, a place 200 wide and a texture 64 wide are cut to 50 and 16; filled from
            // the right, they start at x + 150 and column 48.
            to.w = static_cast<int>(std::lround(amount * static_cast<float>(w)));
            from.w = static_cast<int>(std::lround(amount * static_cast<float>(tw)));
            to.x = fromFar ? x + w - to.w : x;
            from.x = fromFar ? tw - from.w : 0;
            if (item.flipX) {
                // Mirrors the part within the whole: for x 100 and w 200, a part 50 wide at 100
                // moves to 250, the right end.
                to.x = 2 * x + w - to.x - to.w;
            }
        } else {
            // Whatever is neither horizontal nor radial is filled vertically, from the bottom
            // unless the origin is 1.
            to.h = static_cast<int>(std::lround(amount * static_cast<float>(h)));
            from.h = static_cast<int>(std::lround(amount * static_cast<float>(th)));
            to.y = fromFar ? y : y + h - to.h;  // the screen counts rows from the top
            from.y = fromFar ? 0 : th - from.h;
        }
        // A small amount may round to no pixels on screen or in the texture.
        if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) {
            return;
        }
        placed.to = to;
        placed.from = from;
        placed.cropped = true;
        // Still the centre of the whole image, so the filled part turns as the full image would.
        placed.pivot = {x + w / 2 - to.x, y + h / 2 - to.y};
    }
    if (sized) {
        placed.pixels = pictures_.Pixels(placed.texture);
    }
    Uint32 format = 0;
    SDL_QueryTexture(placed.texture, &format, nullptr, nullptr, nullptr);
    placed.blend = !SDL_ISPIXELFORMAT_ALPHA(format) && item.color.a >= 1.0f && !placed.turned
                       ? SDL_BLENDMODE_NONE
                       : SDL_BLENDMODE_BLEND;
    AddPlaced(placed, item.image, placed.texture, item.rotation,
              TurnedBounds(placed.to, placed.angle, placed.pivot));
}

// Places the text's picture and then its inline sprites, which therefore lie over it. Each is
// turned about its own centre by the renderer, so the centres are first moved round by hand to
// where turning the whole widget would bring them.
void SceneDrawer::PlaceInterfaceText(const InterfaceItem& item, bool sized) {
    const ui::Text& text = *item.text;
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * item.scale.y));
    if (pixelSize < 1) {
        return;
    }
    TextTextures::Style style;
    style.text = text.text();
    style.fontSize = text.fontSize();
    style.alignment = text.alignment();
    style.spriteTags = text.richText();
    style.styleTags = text.richText();
    if (const auto& gradient = text.gradient()) {
        style.gradient = std::make_pair(gradient->top, gradient->bottom);
    }
    const TextTextures::Picture* picture = texts_.Get(style, pixelSize);
    if (picture == nullptr) {
        return;
    }
    const float stretch = item.scale.y > 0.0f ? item.scale.x / item.scale.y : 1.0f;
    const float boxWidth = static_cast<float>(picture->width) * stretch;
    const auto boxHeight = static_cast<float>(picture->height);
    // Where the alignment puts the text's box in the widget's rectangle, from its centre.
    const int column = TextColumn(text.alignment());
    const int row = TextRow(text.alignment());
    // How far the box's centre lies from the widget's: a box 60 wide in a widget 100 wide moves 20
    // left in column 0 and 20 right in column 2. A box wider than the widget still lines up at
    // that edge and runs over the other.
    float dx = column == 0   ? 0.5f * (boxWidth - item.size.x)
               : column == 2 ? 0.5f * (item.size.x - boxWidth)
                             : 0.0f;
    const float dy = row == 0   ? 0.5f * (boxHeight - item.size.y)
                     : row == 2 ? 0.5f * (item.size.y - boxHeight)
                                : 0.0f;
    if (item.flipX) {
        // Mirrored, a text that lined up at the left edge lines up at the right.
        dx = -dx;
    }
    // Turning the offset here and the box about its own centre later amounts to turning both about
    // the widget's centre.
    const SDL_FPoint offset = Turned(dx, dy, item.rotation);
    const SDL_FPoint centre{item.centre.x + offset.x, item.centre.y + offset.y};
    const auto [x, w] = Span(centre.x - 0.5f * boxWidth, centre.x + 0.5f * boxWidth);
    const auto [y, h] = Span(centre.y - 0.5f * boxHeight, centre.y + 0.5f * boxHeight);
    if (w <= 0 || h <= 0) {
        return;
    }
    Placed placed;
    placed.texture = picture->texture;
    placed.to = {x, y, w, h};
    placed.clipped = item.clipped;
    placed.clip = {item.clipX, item.clipY, item.clipW, item.clipH};
    placed.color = item.color;
    placed.angle = -item.rotation;
    placed.flip = item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    placed.turned = item.rotation != 0.0f || item.flipX;
    placed.pivot = {w / 2, h / 2};
    placed.pixels = sized ? picture->pixels : nullptr;
    AddPlaced(placed, item.text, picture->texture, item.rotation,
              TurnedBounds(placed.to, placed.angle, placed.pivot));

    // The inline sprites in their squares, untinted, fading with the text.
    for (const TextTextures::InlineSprite& square : picture->sprites) {
        // An index outside the text's own sprites leaves its square empty.
        if (square.index < 0 || static_cast<size_t>(square.index) >= text.sprites().size()) {
            continue;
        }
        const std::string& sprite = text.sprites()[static_cast<size_t>(square.index)];
        const auto side = static_cast<float>(square.side);
        // Goes from the picture's left edge to an offset from the box's centre: unstretched, a
        // square of side 20 at x 40 in a box 100 wide has its middle at 50, so the offset is 0.
        float sx = (static_cast<float>(square.x) + 0.5f * side) * stretch - 0.5f * boxWidth;
        const float sy = static_cast<float>(square.y) + 0.5f * side - 0.5f * boxHeight;
        if (item.flipX) {
            sx = -sx;
        }
        const SDL_FPoint at = Turned(sx, sy, item.rotation);
        // The square is stretched like the text, and the sprite is fitted inside it at its own
        // ratio.
        const auto [fw, fh] = FitAspect(side * stretch, side, pictures_.Aspect(sprite));
        const auto [ix, iw] = Span(centre.x + at.x - 0.5f * fw, centre.x + at.x + 0.5f * fw);
        const auto [iy, ih] = Span(centre.y + at.y - 0.5f * fh, centre.y + at.y + 0.5f * fh);
        if (iw <= 0 || ih <= 0) {
            continue;
        }
        Placed icon;
        icon.texture = sized ? pictures_.Sized(sprite, iw, ih) : pictures_.Whole(sprite);
        if (icon.texture == nullptr) {
            continue;
        }
        icon.to = {ix, iy, iw, ih};
        // An icon shares the text's clip, angle and mirroring, so that the two move as one.
        icon.clipped = placed.clipped;
        icon.clip = placed.clip;
        icon.color = {1.0f, 1.0f, 1.0f, item.color.a};
        icon.angle = placed.angle;
        icon.flip = placed.flip;
        icon.turned = placed.turned;
        icon.pivot = {iw / 2, ih / 2};
        AddPlaced(icon, &square, icon.texture, item.rotation,
                  TurnedBounds(icon.to, icon.angle, icon.pivot));
    }
}

}  // namespace engine::sdl
