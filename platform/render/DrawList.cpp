/*
 * Gathers world-space triangles and turns them into screen triangles drawn back to front within
 * each layer. Add appends vertices to parallel arrays and records an item for the triangles it
 * kept. Prepare transforms and clips them for one camera, sorts the survivors by a packed key and
 * writes final vertices to out_, divided into runs that share texture, blending and clip strip.
 * Submit plays those runs through the SDL renderer or straight into a surface, so it must follow a
 * Prepare whose viewport matches the device; Draw sees to both.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/render/TriangleSplitter.h"

namespace eng {

namespace {

// Outcode bits. Screen planes only cull; guard planes (a wide band around the
// screen) also clip, which keeps projected coordinates small for the rasteriser.
constexpr std::uint16_t kNear = 1 << 0;
constexpr std::uint16_t kFar = 1 << 1;
constexpr std::uint16_t kScreenShift = 2;  // 4 bits: left, right, top, bottom
constexpr std::uint16_t kGuardShift = 6;   // 4 bits, same order
// Only these bits cause splitting; a triangle that crosses just a screen edge or the far plane is
// drawn whole.
constexpr std::uint16_t kClipMask = kNear | (0xF << kGuardShift);
// Cutting a convex polygon by one plane adds at most one corner, so a triangle cut by the five
// planes has at most 8.
constexpr int kMaxPoly = 16;

// The top 8 bits hold the layer, the next 32 the inverted depth, the low 24 the sequence number.
// Bit patterns of non-negative floats rise with their value, so inverting them puts far first:
// depth 2 (0x40000000) becomes 0xBFFFFFFF and sorts before depth 1 (0x3F800000), which becomes
// 0xC07FFFFF. Negative depths are raised to 0, as their sign bit would otherwise sort them as the
// farthest.
std::uint64_t SortKey(int layer, float depth, std::uint32_t seq) {
    depth = std::max(depth, 0.0f);
    std::uint32_t bits = std::bit_cast<std::uint32_t>(depth);
    // Far first within a layer; submission order breaks ties.
    return (std::uint64_t(layer + 128) << 56) | (std::uint64_t(0xFFFFFFFFu - bits) << 24) |
           (std::uint64_t(seq) & 0xFFFFFFu);
}

} // namespace

// Empties the input only; the last Prepare's runs stay until the next one. The current hidden
// index is reset along with hidden_, or later items would refer to rows no longer there.
void DrawList::Clear() {
    positions_.clear();
    colors_.clear();
    uvs_.clear();
    triVerts_.clear();
    items_.clear();
    hidden_.clear();
    hiddenNow_ = -1;
}

// A non-null call stores its own copy, and Add stamps the current index on its items, so earlier
// items keep the rows they were added with.
void DrawList::SetHidden(const HiddenRows* rows) {
    if (!rows) {
        hiddenNow_ = -1;
        return;
    }
    hidden_.push_back(*rows);
    hiddenNow_ = std::int32_t(hidden_.size()) - 1;
}

void DrawList::Add(const Mesh& mesh, const Mat4& model, const Material& material, int layer,
                   const DrawOptions& options) {
    Add(mesh, {0, std::uint32_t(mesh.vertices.size()), 0, std::uint32_t(mesh.indices.size())}, model, material, layer,
        options);
}

void DrawList::Add(const Mesh& mesh, const MeshRange& part, const Mat4& model, const Material& material, int layer,
                   const DrawOptions& options) {
    // A part reaching past either array is dropped whole, before spans are formed over it. Its
    // indices still count from the start of the mesh, which is why firstVertex is passed on to be
    // subtracted.
    if (std::size_t(part.firstVertex) + part.vertexCount > mesh.vertices.size() ||
        std::size_t(part.firstIndex) + part.indexCount > mesh.indices.size())
        return;
    const std::span<const Vertex> vertices(mesh.vertices.data() + part.firstVertex, part.vertexCount);
    const std::span<const std::uint32_t> indices(mesh.indices.data() + part.firstIndex, part.indexCount);
    if (!material.MainTextureRepeats()) {
        Add(vertices, indices, model, material.MainTexture(), material.Tint(), material.cullBackFaces, layer, options,
            part.firstVertex);
        return;
    }
    DrawOptions repeat = options;
    repeat.repeatOffset = material.MainTextureWrappedOffset();
    Add(vertices, indices, model, material.MainTexture(), material.Tint(), material.cullBackFaces, layer, repeat,
        part.firstVertex);
}

void DrawList::Add(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Mat4& model,
                   const Texture* texture, Color tint, bool cullBackFaces, int layer, const DrawOptions& options,
                   std::uint32_t firstVertex) {
    std::size_t triCount = indices.size() / 3;
    if (triCount == 0 || vertices.empty() || tint.a == 0) return;
    auto base = std::uint32_t(positions_.size());
    Vec3 sum{};
    for (const Vertex& v : vertices) {
        Vec3 p = model.MultiplyPoint(v.position);
        sum += p;
        positions_.push_back(p);
        Color c = v.color * tint;
        colors_.push_back({c.r, c.g, c.b, c.a});
        if (options.repeatOffset)
            uvs_.push_back({(v.uv.x + options.repeatOffset->x) * 0.5f, (v.uv.y + options.repeatOffset->y) * 0.5f});
        else
            uvs_.push_back({v.uv.x, v.uv.y});
    }
    Item item;
    item.texture = texture ? texture->Handle() : nullptr;
    item.pixels = texture ? texture->Pixels() : nullptr;
    item.texels = texture ? std::max(texture->Width(), texture->Height()) : 0;
    item.textureAlpha = texture && texture->HasAlpha();
    item.depthOffset = options.depthOffset;
    item.centre = options.sortPoint ? *options.sortPoint : sum / float(vertices.size());
    item.firstTri = std::uint32_t(triVerts_.size() / 3);
    item.triCount = 0;
    // SortKey has 8 bits for the layer, so it is held to the range that layer + 128 maps onto
    // 0..255; a layer of 300 sorts as 127.
    item.layer = std::int16_t(std::clamp(layer, -128, 127));
    item.cull = cullBackFaces;
    {
        // A negative determinant means the matrix mirrors, as scale (-1, 1, 1) does with
        // determinant -1. Screen winding then reverses, so Prepare turns its back-face test round
        // for the item.
        const Mat3 l = model.Linear();
        float det = l.m[0][0] * (l.m[1][1] * l.m[2][2] - l.m[1][2] * l.m[2][1]) -
                    l.m[0][1] * (l.m[1][0] * l.m[2][2] - l.m[1][2] * l.m[2][0]) +
                    l.m[0][2] * (l.m[1][0] * l.m[2][1] - l.m[1][1] * l.m[2][0]);
        item.mirrored = det < 0.0f;
    }
    item.sortAsOne = options.sortAsOne || options.sortPoint.has_value();
    item.hidden = hiddenNow_;
    auto nv = std::uint32_t(vertices.size());
    for (std::size_t t = 0; t < triCount; ++t) {
        // Below firstVertex wraps round to a big number: bad as well.
        std::uint32_t a = indices[t * 3] - firstVertex, b = indices[t * 3 + 1] - firstVertex,
                      c = indices[t * 3 + 2] - firstVertex;
        if (a >= nv || b >= nv || c >= nv) continue;  // a broken mesh loses only its bad triangles
        triVerts_.insert(triVerts_.end(), {base + a, base + b, base + c});
        ++item.triCount;
    }
    if (item.triCount > 0) items_.push_back(item);
}

SDL_Vertex DrawList::Project(const ClipVert& v, const CameraView& cam) const {
    Vec3 s = cam.ViewToScreen(v.p);
    // Clamping comes before the rounding half is added, so 255 becomes 255.5 and truncates to 255
    // instead of overflowing the byte.
    auto b = [](float x) { return Uint8(std::clamp(x, 0.0f, 255.0f) + 0.5f); };
    return {{s.x, s.y}, {b(v.r), b(v.g), b(v.b), b(v.a)}, {v.u, v.v}};
}

// Splits a convex polygon into a fan around its first corner: five corners give 0-1-2, 0-2-3 and
// 0-3-4. The pieces carry the same key, and their rising v keeps them in this order through the
// sort.
void DrawList::EmitPolygon(const ClipVert* poly, int count, std::uint64_t key, std::uint32_t item,
                           const CameraView& cam) {
    auto first = std::uint32_t(projected_.size());
    for (int i = 0; i < count; ++i) projected_.push_back(Project(poly[i], cam));
    for (int i = 1; i + 1 < count; ++i) {
        // Fan pieces need consecutive vertices: repeat the hub.
        auto v = std::uint32_t(projected_.size());
        projected_.push_back(projected_[first]);
        projected_.push_back(projected_[first + i]);
        projected_.push_back(projected_[first + i + 1]);
        emitted_.push_back({key, v, item});
    }
}

void DrawList::Prepare(const CameraView& cam) {
    stats_ = {};
    stats_.trianglesIn = std::uint32_t(triVerts_.size() / 3);
    view_.resize(positions_.size());
    codes_.resize(positions_.size());
    projected_.clear();
    emitted_.clear();
    out_.clear();
    runs_.clear();

    const float w = cam.ViewportWidth(), h = cam.ViewportHeight();
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float sx = cam.ScaleX(), sy = cam.ScaleY();
    const float nearZ = cam.Near(), farZ = cam.Far();
    // The guard band reaches half the longer side beyond the screen: for 1280x720 that is 640
    // pixels, so x may run from -640 to 1920 and y from -640 to 1360.
    const float g = 0.5f * std::max(w, h);
    // Inside when dot(n, v) + d >= 0 (view space).
    const Vec4 screen[4] = {{sx, 0, cx, 0}, {-sx, 0, w - cx, 0}, {0, -sy, cy, 0}, {0, sy, h - cy, 0}};
    // These planes pass through the eye, so their last term is 0 and the outcode test leaves it
    // out. For z > 0, sx * x + cx * z >= 0 says the same as screen x >= 0, without a division.
    const Vec4 guard[4] = {{sx, 0, cx + g, 0}, {-sx, 0, w - cx + g, 0}, {0, -sy, cy + g, 0}, {0, sy, h - cy + g, 0}};
    clipPlanes_[0] = {0, 0, 1, -nearZ};
    for (int i = 0; i < 4; ++i) clipPlanes_[1 + i] = guard[i];

    const Mat3& r = cam.ToView();
    const Vec3 eye = cam.Position();
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        Vec3 v = r * (positions_[i] - eye);
        view_[i] = v;
        std::uint16_t code = 0;
        if (v.z < nearZ) code |= kNear;
        if (v.z > farZ) code |= kFar;
        for (int p = 0; p < 4; ++p) {
            if (screen[p].x * v.x + screen[p].y * v.y + screen[p].z * v.z < 0.0f) code |= std::uint16_t(1 << (kScreenShift + p));
            if (guard[p].x * v.x + guard[p].y * v.y + guard[p].z * v.z < 0.0f) code |= std::uint16_t(1 << (kGuardShift + p));
        }
        codes_[i] = code;
    }

    // Vertices are projected lazily per triangle: only those that are drawn cost anything.
    for (std::uint32_t itemIndex = 0; itemIndex < items_.size(); ++itemIndex) {
        const Item& item = items_[itemIndex];
        float itemDepth = 0.0f;
        if (item.sortAsOne) itemDepth = (r * (item.centre - eye)).z + item.depthOffset;
        for (std::uint32_t t = item.firstTri; t < item.firstTri + item.triCount; ++t) {
            std::uint32_t ia = triVerts_[t * 3], ib = triVerts_[t * 3 + 1], ic = triVerts_[t * 3 + 2];
            std::uint16_t ca = codes_[ia], cb = codes_[ib], cc = codes_[ic];
            // A bit left in the AND means all three corners lie beyond the same plane. Corners
            // left (4), left and top (20) and left (4) share 4 and are culled; left (4) and right
            // (8) share nothing, as the triangle may cross the screen.
            if (ca & cb & cc) {
                ++stats_.culled;
                continue;
            }
            const Vec3 &a = view_[ia], &b = view_[ib], &c = view_[ic];
            float depth = item.sortAsOne ? itemDepth : (a.z + b.z + c.z) * (1.0f / 3.0f) + item.depthOffset;
            std::uint64_t key = SortKey(item.layer, depth, t);
            auto cv = [&](std::uint32_t i, const Vec3& p) {
                const SDL_Color& col = colors_[i];
                return ClipVert{p, float(col.r), float(col.g), float(col.b), float(col.a), uvs_[i].x, uvs_[i].y};
            };
            if (((ca | cb | cc) & kClipMask) == 0) {
                // Whole triangle inside the guard band: no splitting.
                if (item.cull) {
                    Vec3 sa = cam.ViewToScreen(a), sb = cam.ViewToScreen(b), sc = cam.ViewToScreen(c);
                    // Twice the signed area in pixels. With y down, a positive value is clockwise
                    // on screen, the front side: (0,0), (1,0), (1,1) gives 1. Zero area is
                    // dropped, mirrored or not.
                    float cross = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
                    if (item.mirrored ? cross >= 0.0f : cross <= 0.0f) {
                        ++stats_.culled;
                        continue;
                    }
                }
                auto v = std::uint32_t(projected_.size());
                projected_.push_back(Project(cv(ia, a), cam));
                projected_.push_back(Project(cv(ib, b), cam));
                projected_.push_back(Project(cv(ic, c), cam));
                emitted_.push_back({key, v, itemIndex});
                continue;
            }
            // Sutherland-Hodgman against the near plane and the guard band.
            ++stats_.clipped;
            ClipVert bufA[kMaxPoly], bufB[kMaxPoly];
            ClipVert* in = bufA;
            ClipVert* outp = bufB;
            int n = 3;
            in[0] = cv(ia, a);
            in[1] = cv(ib, b);
            in[2] = cv(ic, c);
            // Planes that no original corner violates are skipped: cutting never yields points
            // outside the original triangle.
            std::uint16_t any = (ca | cb | cc) & kClipMask;
            for (int p = 0; p < 5 && n >= 3; ++p) {
                std::uint16_t bit = p == 0 ? kNear : std::uint16_t(1 << (kGuardShift + p - 1));
                if (!(any & bit)) continue;
                const Vec4& pl = clipPlanes_[p];
                int m = 0;
                for (int i = 0; i < n; ++i) {
                    const ClipVert& s = in[i];
                    const ClipVert& e = in[(i + 1) % n];
                    float ds = pl.x * s.p.x + pl.y * s.p.y + pl.z * s.p.z + pl.w;
                    float de = pl.x * e.p.x + pl.y * e.p.y + pl.z * e.p.z + pl.w;
                    if (ds >= 0.0f && m < kMaxPoly) outp[m++] = s;
                    if ((ds >= 0.0f) != (de >= 0.0f) && m < kMaxPoly) {
                        // The ends lie on different sides here, so the divisor is not zero. With
                        // ds 3 and de -1, k is 0.75: the cut lies three quarters of the way to e.
                        // Interpolating in view space, before the division by z, keeps colour and
                        // uv right at the cut.
                        float k = ds / (ds - de);
                        outp[m++] = {s.p + (e.p - s.p) * k, s.r + (e.r - s.r) * k, s.g + (e.g - s.g) * k,
                                     s.b + (e.b - s.b) * k, s.a + (e.a - s.a) * k, s.u + (e.u - s.u) * k,
                                     s.v + (e.v - s.v) * k};
                    }
                }
                std::swap(in, outp);
                n = m;
            }
            // A triangle can miss the volume although its corners share no single outside plane.
            // It counts as both clipped and culled.
            if (n < 3) {
                ++stats_.culled;
                continue;
            }
            if (item.cull) {
                // Winding survives clipping: test the first three distinct corners.
                Vec3 s0 = cam.ViewToScreen(in[0].p), s1 = cam.ViewToScreen(in[1].p), s2 = cam.ViewToScreen(in[2].p);
                float cross = (s1.x - s0.x) * (s2.y - s0.y) - (s1.y - s0.y) * (s2.x - s0.x);
                if (item.mirrored ? cross >= 0.0f : cross <= 0.0f) {
                    ++stats_.culled;
                    continue;
                }
            }
            EmitPolygon(in, n, key, itemIndex, cam);
        }
    }

    // Fan pieces of one triangle have equal keys and std::sort is not stable, so comparing v is
    // what keeps emission order.
    std::sort(emitted_.begin(), emitted_.end(), [](const Emitted& x, const Emitted& y) {
        return x.key != y.key ? x.key < y.key : x.v < y.v;
    });
    out_.reserve(emitted_.size() * 3);
    std::uint32_t drawn = 0;
    auto emit = [&](const Emitted& e, int strip, int rows) {
        const Item& item = items_[e.item];
        const SDL_Vertex* v = &projected_[e.v];
        // Opaque runs skip blending: much cheaper in the software renderer.
        bool blend = item.textureAlpha || v[0].color.a < 255 || v[1].color.a < 255 || v[2].color.a < 255;
        auto first = std::uint32_t(out_.size());
        TriangleSplitter::Append(out_, v[0], v[1], v[2], item.texture ? item.texels : 0);
        auto count = std::uint32_t(out_.size()) - first;
        // Only the latest run can grow: joining an earlier one would draw this triangle ahead of
        // things sorted between them.
        if (!runs_.empty() && runs_.back().texture == item.texture && runs_.back().blend == blend &&
            runs_.back().strip == strip && runs_.back().rows == rows)
            runs_.back().count += count;
        else
            runs_.push_back({item.texture, item.pixels, blend, first, count, strip, rows});
    };
    const float width = cam.ViewportWidth(), height = cam.ViewportHeight();
    for (std::size_t g = 0; g < emitted_.size();) {
        const std::int32_t h = items_[emitted_[g].item].hidden;
        std::size_t end = g + 1;
        while (end < emitted_.size() && items_[emitted_[end].item].hidden == h) ++end;
        if (h < 0) {
            drawn += std::uint32_t(end - g);
            for (; g < end; ++g) emit(emitted_[g], -1, 0);
            continue;
        }
        // Rows hidden by nearer opaque layers, strip by strip: the strips do not
        // overlap, so drawing one after the other paints what the whole range
        // would. A margin of two pixels keeps the edge of the cover seamless.
        const HiddenRows& hidden = hidden_[std::size_t(h)];
        // At width 1280 the edges are 0, 320, 640, 960 and 1280. A hidden row of 400.3 rounds up
        // to 401 and gains the margin of 2, so the strip is drawn down to row 403, or to the
        // screen height if that is less.
        std::array<float, kStrips + 1> edge{};
        std::array<int, kStrips> rows{};
        for (int s = 0; s <= kStrips; ++s) edge[std::size_t(s)] = std::floor(width * float(s) / kStrips);
        for (int s = 0; s < kStrips; ++s)
            rows[std::size_t(s)] = int(std::min(height, std::ceil(std::max(hidden[std::size_t(s)], 0.0f)) + 2.0f));
        // Tests the triangle's bounding box, so it may accept one that only comes near the strip;
        // the clip in Submit cuts the exact pixels. Side edges are inclusive, so a triangle
        // touching a border goes to both strips.
        auto shows = [&](const SDL_Vertex* v, int s) {
            const float minX = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
            const float maxX = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
            const float minY = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
            return maxX >= edge[std::size_t(s)] && minX <= edge[std::size_t(s + 1)] && minY < float(rows[std::size_t(s)]);
        };
        for (std::size_t k = g; k < end; ++k) {
            bool any = false;
            for (int s = 0; s < kStrips && !any; ++s) any = shows(&projected_[emitted_[k].v], s);
            any ? ++drawn : ++stats_.culled;
        }
        // Going strip by strip keeps each strip's triangles adjacent; going triangle by triangle,
        // each change of strip would start a new run.
        for (int s = 0; s < kStrips; ++s)
            for (std::size_t k = g; k < end; ++k)
                if (shows(&projected_[emitted_[k].v], s)) emit(emitted_[k], s, rows[std::size_t(s)]);
        g = end;
    }
    stats_.trianglesOut = drawn;
}

void DrawList::Submit(RenderDevice& device) {
    SDL_Renderer* renderer = device.Renderer();
    if (!renderer || runs_.empty()) return;
    device.FlushPending();
    SDL_Surface* target = device.DirectTarget();
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    // SDL reports an empty rectangle when clipping is off, so the enabled flag is needed to tell
    // no clip from an empty one.
    const SDL_Rect* clipPtr = SDL_RenderIsClipEnabled(renderer) ? &clip : nullptr;
    const SDL_Rect whole{0, 0, device.Width(), device.Height()};
    int stripNow = -1, rowsNow = 0;  // the clip in force: strip -1 the caller's
    SDL_Rect runClip{};
    // The caller's clip, cut down to a run's strip above its hidden rows.
    auto clipFor = [&](const Run& run) -> const SDL_Rect* {
        if (run.strip < 0) return clipPtr;
        // Uses the same rounding as the strip edges in Prepare, so neighbouring strips meet
        // without gap or overlap: strip 1 of 1280 pixels with 403 rows gives x 320, width 320,
        // height 403.
        const int x0 = int(std::floor(float(whole.w) * float(run.strip) / kStrips));
        const int x1 = int(std::floor(float(whole.w) * float(run.strip + 1) / kStrips));
        SDL_Rect limit{x0, 0, x1 - x0, run.rows};
        if (!SDL_IntersectRect(clipPtr ? clipPtr : &whole, &limit, &runClip)) runClip = {0, 0, 0, 0};
        return &runClip;
    };
    bool queued = true;  // whatever was drawn before this list
    // Runs of one texture that differ only in blending go as one call, blended,
    // when the opaque side is small: blending a big opaque backdrop costs more
    // fill than the call saves. Software keeps every opaque run unblended.
    const bool mergeBlend = device.IsAccelerated();
    constexpr std::uint32_t kSmallOpaque = 3 * 48;  // vertices
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run run = runs_[i];
        while (mergeBlend && i + 1 < runs_.size() && runs_[i + 1].texture == run.texture &&
               runs_[i + 1].strip == run.strip && runs_[i + 1].rows == run.rows && runs_[i + 1].first == run.first + run.count) {
            const Run& next = runs_[i + 1];
            // Whichever of the two is opaque is measured. A blended run of 300 vertices takes in
            // an opaque 90 as one blended call of 390, but stops at an opaque 150, which is over
            // the limit of 144.
            if (run.blend != next.blend && (run.blend ? next.count : run.count) > kSmallOpaque) break;
            run.blend = run.blend || next.blend;
            run.count += next.count;
            ++i;
        }
        if (target && (run.pixels || !run.texture)) {
            // SDL may hold render commands in a batch; they must reach the surface before pixels
            // are written directly, or earlier drawing would land on top. Further direct runs need
            // no flush until something is queued again.
            if (queued) SDL_RenderFlush(renderer);
            queued = false;
            SoftwareRasterizer::Draw(target, clipFor(run), out_.data() + run.first, int(run.count), run.pixels,
                                     run.blend);
            ++stats_.drawCalls;
            device.CountDrawCalls();
            continue;
        }
        // Direct drawing takes its clip as an argument, so only this path tracks the renderer's
        // own. Rows do not matter for strip -1, which uses the caller's clip.
        if (run.strip != stripNow || (run.strip >= 0 && run.rows != rowsNow)) {
            SDL_RenderSetClipRect(renderer, clipFor(run));
            stripNow = run.strip;
            rowsNow = run.rows;
        }
        SDL_BlendMode mode = run.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (run.texture)
            SDL_SetTextureBlendMode(run.texture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderGeometry(renderer, run.texture, out_.data() + run.first, int(run.count), nullptr, 0);
        // The mode is taken when the call is queued; textures go back to blending for UI use.
        if (run.texture && !run.blend) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
        queued = true;
        ++stats_.drawCalls;
        device.CountDrawCalls();
    }
    // Puts the caller's clip back; a null pointer turns clipping off again.
    if (stripNow != -1) SDL_RenderSetClipRect(renderer, clipPtr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void DrawList::Draw(RenderDevice& device, const CameraView& camera) {
    // Strip edges come from the viewport in Prepare but from the device width in Submit, so the
    // two sizes must agree. A camera set up for another size is copied and refitted, leaving the
    // caller's as it was. The vertical field of view stays, so going from 720 to 1080 rows
    // multiplies both projection scales by 1.5.
    if (camera.ViewportWidth() == float(device.Width()) && camera.ViewportHeight() == float(device.Height())) {
        Prepare(camera);
    } else {
        CameraView fitted = camera;
        fitted.SetViewport(float(device.Width()), float(device.Height()));
        Prepare(fitted);
    }
    Submit(device);
}

} // namespace eng
