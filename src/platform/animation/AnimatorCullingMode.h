#pragma once

enum class AnimatorCullingMode {
    // Animates whether seen or not.
    AlwaysAnimate,
    // Unseen, the state machine and root motion still run but the bones are not written.
    CullUpdateTransforms,
    // Unseen, nothing runs at all: time stands still until a camera sees it again.
    CullCompletely,
};
