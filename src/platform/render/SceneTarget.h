#pragma once

// The off-screen colour and depth buffers the 3D view is drawn into, at the scene resolution,
// and its scale-up onto the output.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    void Init();
    // Reallocates the buffers when the size changed.
    void Resize(int w, int h);
    // Binds the target for drawing over its whole size.
    void Bind() const;
    // Copies the finished view onto the output, filtered when the sizes differ.
    void BlitToOutput() const;

private:
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};
