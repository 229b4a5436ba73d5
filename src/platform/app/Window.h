#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

// The desktop window: SDL2 with an OpenGL ES 3.0 context, attached to RenderOutput. The screen size
// the game sees is the window's size in pixels; a resolution the game asks for makes the 3D view
// render smaller and be scaled up, while the user interface stays at the window's full size.
class Window {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // Nothing, and one line in `error`, where there is no display or no GL driver.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool fullscreen,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending event to the listeners; false once the user has asked to quit.
    bool PollEvents();
    void Present();
    // Whether presenting is to wait for the display's refresh; false where the driver refuses.
    // Windows open waiting; benchmarks turn it off to draw as fast as they can.
    bool SetWaitForRefresh(bool wait);
    bool waitsForRefresh() const { return waits; }
    // The display's refresh rate in Hz, 0 where it does not say.
    double refreshHz() const;
    int width() const { return w; }
    int height() const { return h; }

    // Input (pointer, keys, gamepad) listens here; listeners may be added before the window opens.
    static int AddEventListener(EventListener listener);
    static void RemoveEventListener(int id);

private:
    Window() = default;
    void OnResized(int width, int height);
    void ApplyResolution(int width, int height);

    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    int w = 0;
    int h = 0;
    bool waits = false;
};
