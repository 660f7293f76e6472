#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/BandWorkers.h"
#include "engine/sdl/DirtyRegion.h"
#include "engine/sdl/DistortionTextures.h"
#include "engine/sdl/InterfacePictures.h"
#include "engine/sdl/StillBackdrop.h"
#include "engine/sdl/TrailStrip.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace engine::sdl {

class DrawList;
struct DrawItem;
struct InterfaceItem;
class SpriteTextures;
class TextTextures;

// Draws a frame's DrawList through the orthographic camera: each sprite stretched over its
// world size, turned, flipped, tinted and faded as its renderer says (a sprite with the
// distortion material formed as far as its step says); texts and particles likewise, and
// trails as fading strips. It draws into the renderer's back buffer; the caller presents it.
//
// A renderer that draws straight into the window's own pixels (`keepsFrame`: SDL's software
// renderer, whose window keeps its last frame) gets only what changed drawn again: the
// drawer keeps every item's footprint from the last frame and redraws, clipped, the squares
// where something came, went, moved or changed (dirtyRects(), for the window to show just
// those). Each sprite is then copied from a picture made at its drawn pixel size, so a copy
// cut by a clip rectangle gives the same pixels as a whole one. Where the drawer can reach the
// window's pixels it puts the frame together a band of rows at a time, every item of the band
// before the next band, so that the band stays in the processor's cache while the board's
// layers, particles and trails go over it; a trail there is worked out once a frame and
// blended band by band (TrailStrip). Bands that need no renderer call are shared out among
// helper threads (BandWorkers), each band its own rows.
//
// A text label's font size is its line height in pixels on the phone-sized screen the game
// is laid out for (960 pixels high with the camera's default orthographic size: 96 pixels per
// world unit), so text keeps its size relative to the world whatever the window's size.
//
// The interface is drawn over the world, canvas by canvas, widget by widget, in screen pixels
// from the layout: images (stretched, sliced, filled; InterfacePictures), texts with their
// inline sprites; each with its colour, state tint and canvas groups' alpha. On the
// window-keeping renderer they leave footprints like the world's things, so a fading dim
// redraws what it covers and a window that stands still costs nothing.
//
// A sprite whose material has "_Fill" is drawn from its left to that share of its width
// (SpriteRenderer::FilledShare): the points bar and the monster's health bar.
class SceneDrawer {
public:
    static constexpr float kReferencePixelsPerUnit = 96.0f;
    // What shows where nothing is drawn.
    static constexpr Color kBackground{0.11f, 0.13f, 0.19f, 1.0f};

    // A redrawn square's side, in pixels.
    static constexpr int kDirtyTile = 16;
    // Above this part of the screen changed, the frame is drawn whole.
    static constexpr double kWholeFrameShare = 0.6;

    SceneDrawer(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts,
                bool keepsFrame = false);
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    // The unchanged back of the frame comes from a picture made once (StillBackdrop). With
    // `mayKeep`, a frame that would look exactly as the last one drew (everything in it
    // unchanged and taken from that picture) is not drawn again: false then, and what the
    // window shows is still right.
    bool Draw(const DrawList& list, const Camera& camera, bool mayKeep = false);
    // How many leading items the last frame took from that picture.
    size_t lastBackdropItems() const { return lastBackdropItems_; }
    // Where the last frame drawn differs from the one before; empty: everywhere.
    const std::vector<DirtyRegion::PixelRect>& dirtyRects() const { return dirtyRects_; }
    // Rows of one band of the frame on the window's pixels, and the threads that draw bands
    // besides the main one.
    static constexpr int kBandRows = 64;
    static constexpr int kHelpers = 3;
    // The share of the screen's pixels the particles of one frame may cover on the
    // window-keeping renderer; past it, an even share of them is drawn.
    static constexpr double kParticleShare = 0.25;

    // How many times the last frame drew a trail: on the window's pixels each trail is worked
    // out once and its pixels blended once; through the renderer it is drawn again for each
    // rectangle that changed.
    size_t lastTrailDraws() const { return lastTrailDraws_; }
    // The pixels a software renderer made on a surface draws into (it has no window to ask),
    // so that the drawer blends there itself as it does on a window's; null: none.
    void SetTargetPixels(SDL_Surface* pixels) { targetPixels_ = pixels; }

private:
    // An item as the window-keeping renderer draws it.
    struct Placed;

    bool DrawChanges(const DrawList& list, const Camera& camera, bool mayKeep);
    void Place(const DrawList& list, const Camera& camera);
    void PlaceSprite(const DrawItem& item, const Camera& camera);
    // The share of this frame's particles that is drawn (see kParticleShare).
    static double ParticleShare(const DrawList& list, const Camera& camera);
    void PlaceText(const DrawItem& item, const Camera& camera);
    void PlaceTrail(const DrawItem& item, const Camera& camera);
    // The interface's items after whatever is placed already; `sized`: every picture made at
    // its drawn size (the window-keeping renderer).
    void PlaceInterface(const DrawList& list, bool sized);
    void PlaceImage(const InterfaceItem& item, bool sized);
    void PlaceInterfaceText(const InterfaceItem& item, bool sized);
    void AddPlaced(const Placed& placed, const void* key, const void* look, float rotation,
                   const DirtyRegion::PixelRect& bounds);
    // Within `area` (the whole screen when null).
    void DrawPlaced(const Placed& placed, const SDL_Rect* area = nullptr);
    // A plain rectangle of the item's colour.
    void DrawPlain(const Placed& placed, const SDL_Rect* area);
    // Blends the item's kept pixels on the window's own (PixelBlend); false when it cannot be
    // done there and the renderer must copy it.
    bool BlendOnWindow(const Placed& placed, const SDL_Rect* area);
    // The window's own pixels, with everything queued drawn into them, when the renderer draws
    // there and they suit PixelBlend; null otherwise.
    SDL_Surface* WindowPixels();
    // A trail's cross-sections, from its tail to its head, appended to `out`; how many were
    // added (none when the trail has too few points to show).
    static size_t TrailSections(const DrawItem& item, const Camera& camera,
                                std::vector<TrailStrip::Section>& out);
    // Two triangles between each pair of the sections, in their colours, into `out` (cleared).
    static void TrailTriangles(const TrailStrip::Section* sections, size_t count,
                               std::vector<SDL_Vertex>& out);
    // A placed trail within `areas`, rectangle by rectangle through the renderer.
    void DrawPlacedTrail(const Placed& placed, const std::vector<SDL_Rect>& areas);
    // The frame's changed rectangles (the whole screen when `whole`) drawn again item by
    // item through the renderer, or band by band on the window's pixels.
    void DrawEach(const std::vector<DirtyRegion::PixelRect>& rects, bool whole);
    void DrawInBands(const std::vector<DirtyRegion::PixelRect>& rects, int width, int height);
    // One band, through the renderer where it must (on the main thread).
    void DrawBand(size_t band);
    // One band whose items all go straight into the window's pixels, on any thread.
    void DrawBandDirect(size_t band) const;
    // The item goes straight into the window's pixels (a plain rectangle, a trail, or a kept
    // picture at its drawn size, not turned).
    static bool Direct(const Placed& placed);
    // Such an item, within `area`.
    static void DrawDirect(SDL_Surface* window, const Placed& placed, SDL_Rect area);
    // What shows where nothing is drawn, over `area`.
    void FillBackground(const SDL_Rect& area);
    // The window's pixels this frame, if they suit PixelBlend (WindowPixels hands them out).
    SDL_Surface* FindWindowPixels();

    void Clear();
    void DrawItems(const DrawList& list, size_t from, size_t to, const Camera& camera);
    void DrawSprite(const DrawItem& item, SDL_Texture* texture, const Camera& camera);
    void DrawText(const DrawItem& item, const Camera& camera);
    void DrawTrail(const DrawItem& item, const Camera& camera);
    SDL_Texture* SpriteTexture(const SpriteRenderer& sprite);
    // The leading sprites of the list as the backdrop compares them.
    void CollectStill(const DrawList& list);
    // Draws items [0, count) into the backdrop picture; false when there is none to draw in.
    bool MakeBackdrop(const DrawList& list, size_t count, const Camera& camera);

    SDL_Renderer* renderer_;
    SpriteTextures& sprites_;
    TextTextures& texts_;
    DistortionTextures distortions_;
    InterfacePictures pictures_;
    // A trail's cross-sections as the whole frame is drawn, kept from frame to frame.
    std::vector<TrailStrip::Section> strip_;
    std::vector<SDL_Vertex> triangles_;
    std::vector<TrailStrip> strips_;  // this frame's trails, worked out, by `Placed::strip`
    std::vector<size_t> trailItems_;  // the placed items that are trails, by `Placed::strip`
    std::vector<SDL_Rect> trailAreas_;
    std::vector<std::vector<SDL_Rect>> bandAreas_;  // the changed rectangles by band
    std::vector<std::vector<uint32_t>> bandItems_;  // placed items by band, in drawing order
    std::vector<bool> direct_;                      // by band: nothing needs the renderer
    std::vector<int> directBands_;
    BandWorkers workers_;
    size_t lastTrailDraws_ = 0;
    SDL_Surface* targetPixels_ = nullptr;
    SDL_Surface* framePixels_ = nullptr;
    StillBackdrop backdrop_;
    std::vector<StillBackdrop::Item> still_;
    SDL_Texture* backdropPicture_ = nullptr;
    int backdropWidth_ = 0;
    int backdropHeight_ = 0;
    size_t lastBackdropItems_ = 0;
    bool wholeFromBackdrop_ = false;  // the last frame drawn was the picture alone

    bool keepsFrame_;
    std::vector<Placed> placed_;
    std::vector<DirtyRegion::Footprint> footprints_;  // this frame's, one per placed item
    std::vector<DirtyRegion::Footprint> lastFootprints_;
    std::vector<TrailStrip::Section> sections_;  // this frame's trails' cross-sections
    std::vector<DirtyRegion::PixelRect> dirtyRects_;
    int shownWidth_ = 0;  // the screen the last frame was drawn for; 0: none yet
    int shownHeight_ = 0;
};

}  // namespace engine::sdl
