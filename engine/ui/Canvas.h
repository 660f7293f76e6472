#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {

class AspectRatioFitter;
class CanvasGroup;
class Graphic;
class RectMask;
class RectTransform;

// The root of one interface tree, drawn over the whole screen in front of the world. Its
// widgets are the objects below it that have a RectTransform (an object without one hides
// its branch from the canvas); they are laid out in reference pixels that the canvas scales
// to the screen: with ScaleWithScreenSize, `referenceResolution` (a 1080 x 1920 phone) is
// matched to the screen's width (`matchWidthOrHeight` 0), its height (1), or a blend of the
// two in between. Canvases draw by `sortingOrder` (higher in front; equal ones in the order
// they were switched on), the widgets of one canvas in tree order (children over their
// parent, later siblings over earlier ones).
//
// The engine lays every active canvas out once a frame, after Start and before Update (see
// InterfaceSystem); ForceUpdate does it at once. A canvas object gets a RectTransform of
// its own when it has none; the canvas drives it to cover the screen.
class Canvas : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    // Where one widget stands in the canvas's flattened tree, in draw order.
    struct Element {
        RectTransform* rect = nullptr;
        int parent = -1;  // index of the parent element; -1 for the canvas itself
        int end = 0;      // one past the last element of its branch
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        AspectRatioFitter* fitter = nullptr;
        RectMask* mask = nullptr;
    };

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    // Sizes that are not positive are ignored.
    void SetReferenceResolution(Vector2 size);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    // The scale of ConstantPixelSize; non-positive values are ignored.
    void SetConstantScaleFactor(float scale);

    // Lays this canvas out now.
    void ForceUpdate();
    // Lays every active canvas out now (the curtain does, so that it covers the screen in the
    // very frame it closes).
    static void ForceUpdateCanvases();

    // --- What the last layout worked out ----------------------------------------------------
    // Screen pixels per reference pixel.
    float scaleFactor() const { return scaleFactor_; }
    // The screen in reference pixels.
    Vector2 size() const { return size_; }
    // The screen's safe area in reference pixels, from the lower left corner.
    Rect safeArea() const { return safeArea_; }
    // The widgets in draw order, the canvas's own rectangle first. Freed objects leave it at
    // the end of a frame: read it between a layout and the end of that frame.
    const std::vector<Element>& elements() const { return elements_; }
    // The widgets that catch the pointer, in draw order (the last is the topmost).
    const std::vector<int>& raycastTargets() const { return raycastTargets_; }
    // The topmost widget under the screen point that catches the pointer, or null.
    RectTransform* Raycast(Vector2 screen) const;
    // The element was laid out in the last pass.
    bool laidOut(uint64_t stamp) const { return registered_ && stamp == stamp_; }
    // Nested under another canvas: laid out, drawn and hit as part of that one.
    bool nested() const { return nested_; }
    // Switched on in this order among canvases (ties of sortingOrder draw by it).
    uint64_t enableOrder() const { return enableOrder_; }

protected:
    void Created() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class InterfaceSystem;

    // The flattened tree again, when the engine's hierarchy changed since.
    void BuildIfStale();
    void Build();
    void AddBranch(GameObject& object, int parent);
    void LayOut();

    int sortingOrder_ = 0;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float constantScaleFactor_ = 1.0f;

    float scaleFactor_ = 1.0f;
    Vector2 size_;
    Rect safeArea_;
    std::vector<Element> elements_;
    std::vector<int> raycastTargets_;
    uint64_t builtVersion_ = 0;
    uint64_t stamp_ = 1;
    uint64_t enableOrder_ = 0;
    bool registered_ = false;
    bool nested_ = false;
};

}  // namespace engine::ui
