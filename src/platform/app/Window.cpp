#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "render/RenderOutput.h"
#include "scene/Screen.h"

namespace {
std::map<int, Window::EventListener>& Listeners() {
    static std::map<int, Window::EventListener> listeners;
    return listeners;
}
int nextListener = 1;
}  // namespace

int Window::AddEventListener(EventListener listener) {
    Listeners()[nextListener] = std::move(listener);
    return nextListener++;
}

void Window::RemoveEventListener(int id) {
    Listeners().erase(id);
}

namespace {
// A window with its GL context made current, or why there is none (and nothing left open).
bool OpenGlWindow(const std::string& title, int width, int height, bool fullscreen, SDL_Window*& window,
                  SDL_GLContext& context, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no GL driver: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool fullscreen,
                                     std::string& error) {
    std::unique_ptr<Window> win(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // On X the server's own GL interface comes first: with a software driver it hands each frame
    // to the server through shared memory, where EGL sends every pixel down the socket (a 1280 x 720
    // present took 3.5 ms that way, 1.4 ms this way). EGL serves where that interface cannot make
    // a GLES context; the GLES library dispatches to whichever context is current.
    if (!OpenGlWindow(title, width, height, fullscreen, win->window, win->glContext, error)) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (!OpenGlWindow(title, width, height, fullscreen, win->window, win->glContext, error))
            return nullptr;
    }
    win->SetWaitForRefresh(true);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(win->window, &dw, &dh);
    RenderOutput::Attach(0, dw, dh);
    win->OnResized(dw, dh);
    Window* raw = win.get();
    Screen::resolutionHandler = [raw](int rw, int rh) { raw->ApplyResolution(rw, rh); };
    return win;
}

Window::~Window() {
    Screen::resolutionHandler = nullptr;
    if (glContext) {
        RenderOutput::Detach();
        SDL_GL_DeleteContext(glContext);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::OnResized(int width, int height) {
    w = std::max(width, 1);
    h = std::max(height, 1);
    Screen::width = w;
    Screen::height = h;
    RenderOutput::Resize(w, h);
}

void Window::ApplyResolution(int width, int height) {
    // The game asks in screen pixels; keep the window and scale the 3D view to the asked height.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(w),
                                 static_cast<float>(height) / static_cast<float>(h));
    RenderOutput::SetResolutionScale(scale);
}

bool Window::PollEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            OnResized(dw, dh);
        }
        for (auto& [id, listener] : Listeners())
            listener(e);
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

bool Window::SetWaitForRefresh(bool wait) {
    const bool accepted = SDL_GL_SetSwapInterval(wait ? 1 : 0) == 0;
    waits = wait && accepted;
    return accepted;
}

double Window::refreshHz() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}
