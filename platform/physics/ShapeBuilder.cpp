#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace eng {
namespace {

// Box2D welds points closer than half its slop; keep clear of that.
constexpr float kMinPointGap = 0.5f * b2_linearSlop * 1.05f;
constexpr float kMinChainGap = b2_linearSlop * 1.05f;
constexpr float kMinArea = 1e-6f;

float SignedArea(const b2Vec2* p, size_t n) {
    float a = 0.0f;
    for (size_t i = 0; i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

bool IsConvex(const std::vector<b2Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        b2Vec2 e1 = p[(i + 1) % n] - p[i];
        b2Vec2 e2 = p[(i + 2) % n] - p[(i + 1) % n];
        if (b2Cross(e1, e2) < -1e-7f) return false;
    }
    return true;
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return b2Cross(b - a, p - a) >= 0.0f && b2Cross(c - b, p - b) >= 0.0f && b2Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::array<b2Vec2, 3>> Triangulate(std::vector<b2Vec2> p) {
    std::vector<std::array<b2Vec2, 3>> out;
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (b2Cross(b - a, c - b) <= 0.0f) continue; // reflex or flat
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        if (!clipped) break; // self-intersecting: give up on the rest
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

} // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, const PlaneFrame& frame, const b2FixtureDef& def,
                           std::vector<b2Fixture*>& out, std::string_view owner)
    : body_(body), frame_(frame), def_(def), out_(out), owner_(owner) {}

void ShapeBuilder::Error(std::string_view what) const {
    Log::Error("physics: object '" + std::string(owner_) + "': " + std::string(what));
}

b2Vec2 ShapeBuilder::ToBody(Vec2 local) const {
    Vec2 w = frame_.ToWorld(local);
    return body_.GetLocalPoint({w.x, w.y});
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    float r = frame_.ScaleRadius(radius);
    if (!(r > b2_linearSlop)) {
        Error("circle radius " + std::to_string(radius) + " is too small (or scaled to nothing)");
        return;
    }
    b2CircleShape s;
    s.m_p = ToBody(center);
    s.m_radius = r;
    b2FixtureDef def = def_;
    def.shape = &s;
    out_.push_back(body_.CreateFixture(&def));
}

bool ShapeBuilder::AddConvex(const b2Vec2* p, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2Distance(p[i], p[j]) < kMinPointGap) return false;
    if (SignedArea(p, size_t(n)) < kMinArea) return false;
    b2PolygonShape s;
    s.Set(p, n);
    b2FixtureDef def = def_;
    def.shape = &s;
    out_.push_back(body_.CreateFixture(&def));
    return true;
}

void ShapeBuilder::AddPolygon(const Vec2* points, size_t count) {
    std::vector<b2Vec2> p;
    p.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        b2Vec2 v = ToBody(points[i]);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            Error("polygon point " + std::to_string(i) + " is not a number");
            return;
        }
        if (!p.empty() && b2Distance(p.back(), v) < kMinPointGap) continue;
        p.push_back(v);
    }
    while (p.size() > 1 && b2Distance(p.front(), p.back()) < kMinPointGap) p.pop_back();
    if (p.size() < 3) {
        Error("a polygon needs at least 3 distinct points, got " + std::to_string(p.size()));
        return;
    }
    float area = SignedArea(p.data(), p.size());
    if (std::fabs(area) < kMinArea) {
        Error("polygon has no area");
        return;
    }
    if (area < 0.0f) std::reverse(p.begin(), p.end());

    size_t before = out_.size();
    if (IsConvex(p)) {
        if (p.size() <= size_t(b2_maxPolygonVertices)) {
            AddConvex(p.data(), int(p.size()));
        } else {
            // A fan of pieces sharing the first point.
            for (size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
                b2Vec2 piece[b2_maxPolygonVertices];
                int n = 0;
                piece[n++] = p[0];
                for (size_t k = start; k < p.size() && n < b2_maxPolygonVertices; ++k) piece[n++] = p[k];
                AddConvex(piece, n);
            }
        }
    } else {
        for (auto& tri : Triangulate(p)) AddConvex(tri.data(), 3);
    }
    if (out_.size() == before) Error("polygon could not be turned into shapes (self-intersecting or too thin)");
}

void ShapeBuilder::AddChain(const Vec2* points, size_t count, bool twoSided) {
    std::vector<b2Vec2> p;
    p.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        b2Vec2 v = ToBody(points[i]);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            Error("edge point " + std::to_string(i) + " is not a number");
            return;
        }
        if (!p.empty() && b2Distance(p.back(), v) < kMinChainGap) continue;
        p.push_back(v);
    }
    if (p.size() < 2) {
        Error("an edge line needs at least 2 distinct points, got " + std::to_string(p.size()));
        return;
    }
    auto lay = [this](const std::vector<b2Vec2>& v) {
        size_t n = v.size();
        b2Vec2 prev = v[0] + (v[0] - v[1]);
        b2Vec2 next = v[n - 1] + (v[n - 1] - v[n - 2]);
        b2ChainShape s;
        s.CreateChain(v.data(), int(n), prev, next);
        b2FixtureDef def = def_;
        def.shape = &s;
        out_.push_back(body_.CreateFixture(&def));
    };
    lay(p);
    if (twoSided) {
        std::reverse(p.begin(), p.end());
        lay(p);
    }
}

} // namespace eng
