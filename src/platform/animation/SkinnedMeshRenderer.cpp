#include "animation/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "animation/Skeleton.h"
#include "animation/SkinPlan.h"
#include "scene/SceneObject.h"

namespace {
// The upper three rows of a column-major matrix, laid out for the vertex loop.
struct Affine {
    float r[12];
    explicit Affine(const Mat4& m) {
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 3; ++row)
                r[row * 4 + c] = m.m[c][row];
    }
};

inline void AddPoint(const Affine& a, const Vec3& v, float w, Vec3& acc) {
    acc.x += w * (a.r[0] * v.x + a.r[1] * v.y + a.r[2] * v.z + a.r[3]);
    acc.y += w * (a.r[4] * v.x + a.r[5] * v.y + a.r[6] * v.z + a.r[7]);
    acc.z += w * (a.r[8] * v.x + a.r[9] * v.y + a.r[10] * v.z + a.r[11]);
}

inline void AddVector(const Affine& a, const Vec3& v, float w, Vec3& acc) {
    acc.x += w * (a.r[0] * v.x + a.r[1] * v.y + a.r[2] * v.z);
    acc.y += w * (a.r[4] * v.x + a.r[5] * v.y + a.r[6] * v.z);
    acc.z += w * (a.r[8] * v.x + a.r[9] * v.y + a.r[10] * v.z);
}

// Moves `n` points that follow one bone wholly, growing the box [lo, hi] by them. The sums are
// those of AddPoint with a weight of 1, in the same order, so either way gives the same bits.
void MoveRigid(const Mat4& m, const Affine& a, const Vec3* in, Vec3* out, uint32_t n, Vec3& lo, Vec3& hi) {
#if defined(__SSE2__)
    (void)a;
    const __m128 c0 = _mm_loadu_ps(m.m[0]), c1 = _mm_loadu_ps(m.m[1]), c2 = _mm_loadu_ps(m.m[2]),
                 c3 = _mm_loadu_ps(m.m[3]);
    __m128 low = _mm_setr_ps(lo.x, lo.y, lo.z, 0.0f), high = _mm_setr_ps(hi.x, hi.y, hi.z, 0.0f);
    for (uint32_t v = 0; v < n; ++v) {
        const Vec3& s = in[v];
        const __m128 p = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(s.x)), _mm_mul_ps(c1, _mm_set1_ps(s.y))),
                       _mm_mul_ps(c2, _mm_set1_ps(s.z))),
            c3);
        _mm_storel_pi(reinterpret_cast<__m64*>(&out[v].x), p);
        _mm_store_ss(&out[v].z, _mm_movehl_ps(p, p));
        // The new point first: a point that is not a number leaves the box as it was.
        low = _mm_min_ps(p, low);
        high = _mm_max_ps(p, high);
    }
    float l[4], h[4];
    _mm_storeu_ps(l, low);
    _mm_storeu_ps(h, high);
    lo = Vec3(l[0], l[1], l[2]);
    hi = Vec3(h[0], h[1], h[2]);
#else
    (void)m;
    for (uint32_t v = 0; v < n; ++v) {
        const Vec3& s = in[v];
        // Component by component: a whole Vec3 stored in two pieces and read back in one stalls
        // the loop on every vertex.
        const float x = a.r[0] * s.x + a.r[1] * s.y + a.r[2] * s.z + a.r[3];
        const float y = a.r[4] * s.x + a.r[5] * s.y + a.r[6] * s.z + a.r[7];
        const float z = a.r[8] * s.x + a.r[9] * s.y + a.r[10] * s.z + a.r[11];
        out[v].x = x;
        out[v].y = y;
        out[v].z = z;
        lo.x = x < lo.x ? x : lo.x;
        lo.y = y < lo.y ? y : lo.y;
        lo.z = z < lo.z ? z : lo.z;
        hi.x = x > hi.x ? x : hi.x;
        hi.y = y > hi.y ? y : hi.y;
        hi.z = z > hi.z ? z : hi.z;
    }
#endif
}

// Equal but for rounding: moving the whole object changes the skin matrices only in the last bits.
bool SameMatrices(const std::vector<Mat4>& a, const std::vector<Mat4>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const float* x = a[i].Data();
        const float* y = b[i].Data();
        for (int k = 0; k < 16; ++k)
            if (std::fabs(x[k] - y[k]) > 1e-5f) return false;
    }
    return true;
}

bool HasSkin(const Mesh& m) {
    return !m.bindPoses.empty() && m.boneIndices.size() == m.vertices.size() &&
           m.boneWeights.size() == m.vertices.size();
}
}  // namespace

void SkinnedMeshRenderer::Palette(std::vector<Mat4>& out) const {
    out.clear();
    if (!sharedMesh) return;
    const Mat4& self = transform().localToWorldMatrix();
    for (size_t i = 0; i < sharedMesh->bindPoses.size(); ++i) {
        SceneObject* bone = i < bones.size() ? bones[i].get() : nullptr;
        // A lost bone leaves its vertices where the bind pose put them.
        out.push_back(bone ? bone->transform().localToWorldMatrix() *
                                 Skeleton::ToMat4(sharedMesh->bindPoses[i])
                           : self);
    }
}

void SkinnedMeshRenderer::SkinMatrices(std::vector<Mat4>& out) const {
    Palette(out);
    const Mat4 toLocal = transform().worldToLocalMatrix();
    for (Mat4& m : out)
        m = toLocal * m;
}

void SkinnedMeshRenderer::Skin(const Mesh& source, const std::vector<Mat4>& skin, Mesh& out,
                               bool copyTopology) const {
    if (copyTopology) {
        out.colors.assign(source.colors.begin(), source.colors.end());
        out.uvs.assign(source.uvs.begin(), source.uvs.end());
        out.indices.assign(source.indices.begin(), source.indices.end());
        out.boneIndices.clear();
        out.boneWeights.clear();
        out.bindPoses.clear();
    }
    const size_t n = source.vertices.size();
    const bool normals = source.normals.size() == n;
    out.vertices.resize(n);
    out.normals.resize(normals ? n : 0);
    if (!HasSkin(source)) {
        std::copy(source.vertices.begin(), source.vertices.end(), out.vertices.begin());
        if (normals) std::copy(source.normals.begin(), source.normals.end(), out.normals.begin());
        out.RecalculateBounds();
        out.MarkChanged();
        return;
    }
    std::vector<Affine> m;
    m.reserve(skin.size());
    for (const Mat4& s : skin)
        m.emplace_back(s);
    const int boneCount = static_cast<int>(m.size());
    // The box is grown in the same pass: a second walk over the vertices costs as much as skinning.
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    const auto grow = [&](const Vec3& p) {
        lo = Vec3(p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y, p.z < lo.z ? p.z : lo.z);
        hi = Vec3(p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y, p.z > hi.z ? p.z : hi.z);
    };
    const auto unit = [](const Vec3& nn) {
        const float len2 = nn.SqrMagnitude();
        return len2 > 1e-10f ? nn * (1.0f / std::sqrt(len2)) : Vec3::zero();
    };
    if (!plan || !plan->Fits(source)) plan = SkinPlan::Shared(sharedMesh);
    const SkinPlan& steps = *plan;
    moved.resize(steps.corners.size());
    for (const SkinPlan::Group& g : steps.groups) {
        if (g.bone < boneCount) {
            // The same sums as the blend below with its one weight of 1.
            MoveRigid(skin[g.bone], m[g.bone], &steps.corners[g.begin], &moved[g.begin], g.end - g.begin, lo,
                      hi);
            continue;
        }
        // A bone the skeleton lacks: its vertices stay at the origin, as in a blend without it.
        std::fill(moved.begin() + g.begin, moved.begin() + g.end, Vec3::zero());
        if (g.end > g.begin) grow(Vec3::zero());
    }
    for (size_t v = 0; v < n; ++v) {
        const uint32_t corner = steps.cornerOf[v];
        if (corner != SkinPlan::kBlends) {
            out.vertices[v] = moved[corner];
            if (normals) {
                const int bone = steps.boneOf[v];
                if (bone >= boneCount) {
                    out.normals[v] = Vec3::zero();
                    continue;
                }
                const Affine& a = m[bone];
                const Vec3& s = source.normals[v];
                out.normals[v] = unit(Vec3(a.r[0] * s.x + a.r[1] * s.y + a.r[2] * s.z,
                                           a.r[4] * s.x + a.r[5] * s.y + a.r[6] * s.z,
                                           a.r[8] * s.x + a.r[9] * s.y + a.r[10] * s.z));
            }
            continue;
        }
        const auto& idx = source.boneIndices[v];
        const Vec4& w = source.boneWeights[v];
        const float weights[4] = {w.x, w.y, w.z, w.w};
        Vec3 p, nn;
        for (int k = 0; k < 4; ++k) {
            if (weights[k] <= 0.0f || idx[k] >= boneCount) continue;
            AddPoint(m[idx[k]], source.vertices[v], weights[k], p);
            if (normals) AddVector(m[idx[k]], source.normals[v], weights[k], nn);
        }
        out.vertices[v] = p;
        if (normals) out.normals[v] = unit(nn);
        grow(p);
    }
    out.SetBounds(n ? Bounds::FromMinMax(lo, hi) : Bounds());
    out.MarkChanged();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!sharedMesh) {
        out.Clear();
        return;
    }
    SkinMatrices(scratch);
    // Baking into the same mesh again from the same source (a shared animation's every frame)
    // moves only the vertices: colours and triangles are already there.
    const bool sameTopology = bakedInto == &out && bakedFrom == sharedMesh.get() &&
                              bakedVersion == sharedMesh->version() &&
                              out.indices.size() == sharedMesh->indices.size();
    Skin(*sharedMesh, scratch, out, !sameTopology);
    bakedInto = &out;
    bakedFrom = sharedMesh.get();
    bakedVersion = sharedMesh->version();
}

const Mesh& SkinnedMeshRenderer::SkinnedMesh() const {
    if (!sharedMesh) {
        if (lastMesh) output.Clear();
        lastMesh = nullptr;
        return output;
    }
    SkinMatrices(scratch);
    const bool meshChanged = lastMesh != sharedMesh.get() || lastVersion != sharedMesh->version();
    if (!meshChanged && SameMatrices(scratch, lastSkin)) return output;
    Skin(*sharedMesh, scratch, output, meshChanged);
    lastSkin.swap(scratch);
    lastMesh = sharedMesh.get();
    lastVersion = sharedMesh->version();
    return output;
}

void SkinnedMeshRenderer::ComputeBindPoses() {
    if (sharedMesh) Skeleton::ComputeBindPoses(*sharedMesh, bones, transform());
}

bool SkinnedMeshRenderer::DrawsOnGpu() const {
    return skinOnGpu && sharedMesh && HasSkin(*sharedMesh) &&
           sharedMesh->bindPoses.size() <= static_cast<size_t>(kMaxBones);
}

void SkinnedMeshRenderer::PrepareForDraw() {
    gpuThisFrame = DrawsOnGpu();
    if (gpuThisFrame)
        Palette(palette);
    else
        SkinnedMesh();
}

const Mesh* SkinnedMeshRenderer::MeshToDraw() const {
    if (!sharedMesh) return nullptr;
    return gpuThisFrame ? sharedMesh.get() : &output;
}

const std::vector<Mat4>* SkinnedMeshRenderer::BonePalette() const {
    return gpuThisFrame ? &palette : nullptr;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!sharedMesh) return Bounds(transform().position(), Vec3::zero());
    if (!HasSkin(*sharedMesh))
        return TransformBounds(sharedMesh->GetBounds(), transform().localToWorldMatrix());
    // Every vertex lies within the bind-pose box carried by one of the bones, so the union holds them all.
    Palette(scratch);
    Bounds box = TransformBounds(sharedMesh->GetBounds(), scratch.front());
    for (size_t i = 1; i < scratch.size(); ++i)
        box.Encapsulate(TransformBounds(sharedMesh->GetBounds(), scratch[i]));
    return box;
}
