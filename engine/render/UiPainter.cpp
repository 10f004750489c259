/*
 * Keeps the state that concrete painters share during a frame: canvas size, transform and a stack
 * of clips. Begin resets them before OnBegin and End drops leftover clips before OnEnd, so both
 * hooks run with an empty stack. A push or a matched pop hands the clip now in force to
 * OnClipChanged.
 */
#include "engine/render/UiPainter.h"

#include "engine/core/Log.h"

namespace engine {

UiPainter::UiPainter(const FontLibrary& fonts, SpriteAtlas& sprites) : fonts_(fonts), sprites_(sprites), layout_(fonts) {}

UiPainter::~UiPainter() = default;

void UiPainter::Begin(int width, int height) {
    canvas_ = {width, height};
    transform_ = glm::mat3(1.0f);
    clips_.clear();
    OnBegin();
}

void UiPainter::End() {
    if (!clips_.empty()) {
        Log::Error("UiPainter: " + std::to_string(clips_.size()) + " clip(s) still pushed at the end of the frame");
        clips_.clear();
    }
    OnEnd();
}

void UiPainter::DrawSprite(const Rect& rect, std::string_view spriteName, const glm::vec4& tint, const ShapeStyle& style,
                           const Rect& uv) {
    const Sprite* sprite = spriteName.empty() ? nullptr : sprites_.Find(spriteName);
    if (sprite) {
        DrawSprite(rect, *sprite, tint, style, uv);
    } else {
        DrawRect(rect, tint, style);
    }
}

Rect UiPainter::currentClip() const {
    return clips_.empty() ? Rect(0.0f, 0.0f, static_cast<float>(canvas_.x), static_cast<float>(canvas_.y)) : clips_.back();
}

void UiPainter::PushClip(const Rect& rect) {
    // Stored already cut by the clip beneath, so the top entry alone is in force: 50..150 pushed
    // inside 0..100 is kept as 50..100.
    clips_.push_back(currentClip().Intersection(rect));
    OnClipChanged(clips_.back());
}

void UiPainter::PopClip() {
    if (clips_.empty()) {
        Log::Error("UiPainter: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
    OnClipChanged(currentClip());
}

}  // namespace engine
