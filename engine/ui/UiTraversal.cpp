/*
 * Walks a root canvas's objects depth first and hands the callbacks one UiElement per visited
 * object, with rectangle, screen transform, group state and clip already resolved. Each element
 * starts as a copy of its parent's, so state flows down the tree by value and siblings cannot
 * affect one another. Collect runs the same walk over the root canvases and keeps copies of the
 * elements.
 */
#include "engine/ui/UiTraversal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The upright box around the transformed corners: a 100×100 square turned by 45° gives about
// 141×141.
Rect ScreenBounds(const UiElement& e) {
    const Rect& r = e.rect;
    const glm::vec2 corners[4] = {r.min(), {r.x, r.max().y}, r.max(), {r.max().x, r.y}};
    glm::vec2 lo = Affine2D::Apply(e.toScreen, corners[0]), hi = lo;
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = Affine2D::Apply(e.toScreen, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

void ApplyGroups(GameObject& go, UiElement& e) {
    go.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.isEnabled()) return;
        // The reset also discards what groups visited earlier on this same object contributed, so
        // component order matters.
        if (group.ignoreParentGroups) {
            e.alpha = 1.0f;
            e.interactable = e.blocksRaycasts = true;
        }
        e.alpha *= group.alpha;
        e.interactable = e.interactable && group.interactable;
        e.blocksRaycasts = e.blocksRaycasts && group.blocksRaycasts;
    });
}

struct Walker {
    const UiTraversal::Visit& enter;
    const UiTraversal::Visit& leave;

    void Visit(GameObject& go, const UiElement& parent, bool isRoot) {
        if (!go.activeInHierarchy() || go.isMarkedForDestroy()) return;
        if (!isRoot)
            if (const Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->isEnabled()) return;
        UiElement e = parent;
        e.object = &go;
        // The copy may carry the parent's true; only an element with its own enabled mask opens a
        // clip.
        e.opensClip = false;
        // Without a RectTransform the object keeps the parent's rectangle and transform.
        if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
            if (isRoot) {
                const RectTransform::Frame f = rt->Resolve();
                e.rect = f.rect;
                e.toScreen = f.toParentOrScreen;
            } else {
                const RectTransform::Frame f = rt->PlaceIn(parent.rect);
                e.rect = f.rect;
                e.toScreen = parent.toScreen * f.toParentOrScreen;
            }
        }
        ApplyGroups(go, e);
        if (const RectMask* mask = go.GetComponent<RectMask>(); mask && mask->isEnabled()) {
            const Rect bounds = ScreenBounds(e);
            // The clip is set before `enter`, so a mask cuts its own object as well as its
            // children.
            e.clip = e.clipped ? e.clip.Intersection(bounds) : bounds;
            e.clipped = true;
            e.opensClip = true;
        }
        if (enter) enter(e);
        const Transform& t = go.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), e, false);
        if (leave) leave(e);
    }
};

}  // namespace

void UiTraversal::Walk(Canvas& root, const Visit& enter, const Visit& leave) {
    UiElement start;
    start.canvas = &root;
    Walker{enter, leave}.Visit(root.gameObject(), start, true);
}

std::vector<UiElement> UiTraversal::Collect() {
    std::vector<UiElement> all;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        Walk(*canvas, [&](const UiElement& e) { all.push_back(e); }, {});
    return all;
}

}  // namespace engine
