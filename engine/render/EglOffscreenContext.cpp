/*
 * Creates an OpenGL context that needs no window, in a fixed order: find the platform, initialise
 * its display, choose the API, create the context, make it current. Each step depends on the one
 * before, and the first failure ends creation with a message. The finished object owns the context
 * but not the display.
 */
#include "engine/render/EglOffscreenContext.h"

// Through epoxy: mixing <EGL/egl.h> with epoxy's GL header does not compile.
#include <epoxy/egl.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string EglError(const char* what) {
    char code[16];
    // eglGetError also resets the stored error, so this has to run once, straight after the
    // failing call.
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string& error) {
    // Client extensions are queried without a display, before one exists; the result is null where
    // EGL does not support that query.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (Mesa's EGL is needed: libegl-mesa0)";
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglError("eglGetPlatformDisplayEXT(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = EglError("eglInitialize");
        return nullptr;
    }
    // EGL starts out bound to OpenGL ES, so desktop GL must be chosen before the context is
    // created.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglError("eglBindAPI(OpenGL)");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext(GL 3.3 core, no config)");
        return nullptr;
    }
    // From here the object owns the context, so a failure below destroys it on return, after the
    // error code has been read.
    std::unique_ptr<EglOffscreenContext> made(new EglOffscreenContext(display, context));
    if (!made->MakeCurrent()) {
        error = EglError("eglMakeCurrent(surfaceless)");
        return nullptr;
    }
    return made;
}

EglOffscreenContext::~EglOffscreenContext() {
    auto display = static_cast<EGLDisplay>(display_);
    auto context = static_cast<EGLContext>(context_);
    // Destroying a context that is still current only defers its end, so it is released first.
    if (eglGetCurrentContext() == context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    // The display is one per process and shared by every context on it: it is left initialised,
    // since eglTerminate would take the other contexts down too.
}

bool EglOffscreenContext::MakeCurrent() {
    auto display = static_cast<EGLDisplay>(display_);
    auto context = static_cast<EGLContext>(context_);
    if (eglGetCurrentContext() == context) return true;
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

}  // namespace engine
