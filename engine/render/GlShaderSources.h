/*
 * Pairs a vertex with a fragment source for each pass; GlUiPainter builds the ui pair four times,
 * each with different defines.
 */
#pragma once

namespace engine {

/// GLSL 3.30 sources of the renderer's programs.
struct GlShaderSources {
    static const char* const litVertex;
    static const char* const litFragment;
    static const char* const depthVertex;
    static const char* const depthFragment;
    static const char* const skyVertex;
    static const char* const skyFragment;
    static const char* const uiVertex;
    static const char* const uiFragment;
};

}  // namespace engine
