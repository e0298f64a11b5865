#include "platform/desktop/FrameDrawer.h"

#ifdef RIVERTOW_HAS_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/desktop/SoftwareQuads.h"
#include "platform/render/Material.h"

namespace engine::desktop {

namespace {
// Whether a picture is drawn from an SVG source, and the key of its texture at a width.
bool isSvg(const std::string& key) {
    return key.size() > 4 && key.compare(key.size() - 4, 4, ".svg") == 0;
}
std::string svgCacheKey(const std::string& key, int width) {
    return key + "@" + std::to_string(width);
}

// Performance-counter ticks in milliseconds, and the milliseconds since a counter reading.
double ticksToMs(Uint64 ticks) {
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}
double msSince(Uint64 began) {
    return ticksToMs(SDL_GetPerformanceCounter() - began);
}

#ifdef RIVERTOW_HAS_SDL_IMAGE
// The SVG source at `path` rasterised `width` pixels wide at its own aspect, which `aspect`
// receives (width over height), kept small when it is one colour (FrameDrawer::ShrinkIfFlat);
// null when it cannot be read.
SDL_Surface* rasteriseSvg(const std::string& path, int width, float& aspect) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    // Height 0 keeps the picture's own aspect.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    aspect = s->h > 0 ? static_cast<float>(s->w) / static_cast<float>(s->h) : 1.0f;
    return FrameDrawer::ShrinkIfFlat(s);
}
#endif

}  // namespace

// Rasterises pictures on worker threads ahead of their first drawing: those of items a frame
// leaves out (off the output, or under opaque items) and so will likely draw soon, such as a
// scene waiting under the loading screen or the objects further along a river. The frame that
// first draws one takes it from here, waiting for it if a worker still has it, so what is drawn
// never depends on how fast the workers were.
struct FrameDrawer::Ahead {
    struct Job {
        std::string key, path;
        int width = 0;
        const char* why = "";  // what asked for it, for the log
        Uint64 asked = 0;      // when (performance counter)
        bool started = false, done = false;
        SDL_Surface* surface = nullptr;
        OpaqueRect opaque;
        float aspect = 1;
        double ms = 0;
    };
    std::mutex m;
    std::condition_variable wake, finished;
    std::deque<std::shared_ptr<Job>> queue;
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs;  // by cache key, until taken
    std::vector<std::thread> threads;
    bool stop = false;

    ~Ahead() {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
        for (auto& [k, job] : jobs)
            if (job->surface) SDL_FreeSurface(job->surface);
    }

    static void Run(Job& job) {
#ifdef RIVERTOW_HAS_SDL_IMAGE
        const Uint64 began = SDL_GetPerformanceCounter();
        job.surface = rasteriseSvg(job.path, job.width, job.aspect);
        if (job.surface) job.opaque = OpaqueRectOf(job.surface);
        job.ms = msSince(began);
#else
        (void)job;
#endif
    }

    // `soon`: ahead of those already queued.
    void Request(const std::string& cacheKey, std::string key, std::string path, int width, const char* why,
                 bool soon = false) {
        {
            std::lock_guard<std::mutex> lock(m);
            if (jobs.count(cacheKey)) return;
            auto job = std::make_shared<Job>();
            job->key = std::move(key), job->path = std::move(path), job->width = width;
            job->why = why, job->asked = SDL_GetPerformanceCounter();
            jobs.emplace(cacheKey, job);
            if (soon)
                queue.push_front(std::move(job));
            else
                queue.push_back(std::move(job));
            // Two workers at a low priority: the frames' own drawing threads come first.
            if (threads.size() < 2)
                threads.emplace_back([this] {
                    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
                    work();
                    // SDL keeps an error text per thread once a call fails on it; a thread SDL
                    // did not start must free it itself before it ends.
                    SDL_TLSCleanup();
                });
        }
        wake.notify_one();
    }

    void work() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (stop) return;
            std::shared_ptr<Job> job = std::move(queue.front());
            queue.pop_front();
            job->started = true;
            lock.unlock();
            Run(*job);
            lock.lock();
            job->done = true;
            finished.notify_all();
        }
    }

    // How a job was taken: ready, waited for on its worker, or rasterised by the taker.
    enum class Taken { Ready, Waited, Here };
    // The job for cacheKey, finished (rasterised here when no worker has begun it), and no
    // longer listed; null when there is none.
    std::shared_ptr<Job> Take(const std::string& cacheKey, Taken& how) {
        std::unique_lock<std::mutex> lock(m);
        auto it = jobs.find(cacheKey);
        if (it == jobs.end()) return nullptr;
        std::shared_ptr<Job> job = it->second;
        jobs.erase(it);
        if (!job->started) {
            std::erase(queue, job);
            lock.unlock();
            how = Taken::Here;
            Run(*job);
            return job;
        }
        how = job->done ? Taken::Ready : Taken::Waited;
        finished.wait(lock, [&] { return job->done; });
        return job;
    }

    // Drops the job for cacheKey if no worker has begun it.
    bool CancelQueued(const std::string& cacheKey) {
        std::lock_guard<std::mutex> lock(m);
        auto it = jobs.find(cacheKey);
        if (it == jobs.end() || it->second->started) return false;
        std::erase(queue, it->second);
        jobs.erase(it);
        return true;
    }

    // Drops the job for cacheKey unless a worker is rasterising it now; whether it is gone.
    bool Drop(const std::string& cacheKey) {
        std::lock_guard<std::mutex> lock(m);
        auto it = jobs.find(cacheKey);
        if (it == jobs.end()) return true;
        Job& job = *it->second;
        if (job.started && !job.done) return false;
        if (!job.started) std::erase(queue, it->second);
        if (job.surface) SDL_FreeSurface(job.surface);
        job.surface = nullptr;
        jobs.erase(it);
        return true;
    }

    // A job finished so far, no longer listed; null when none is.
    std::shared_ptr<Job> TakeFinished() {
        std::lock_guard<std::mutex> lock(m);
        for (auto it = jobs.begin(); it != jobs.end(); ++it)
            if (it->second->done) {
                std::shared_ptr<Job> job = std::move(it->second);
                jobs.erase(it);
                return job;
            }
        return nullptr;
    }

    std::vector<std::string> Listed() {
        std::lock_guard<std::mutex> lock(m);
        std::vector<std::string> keys;
        for (const auto& [k, job] : jobs) keys.push_back(k);
        return keys;
    }
};

void FrameDrawer::Coverage::Reset(int height) {
    rows.assign(static_cast<std::size_t>(std::max(0, height)), Span{});
}

namespace {
// The x where the line of a and b meets the height y, worked out the same way whichever
// triangle the edge belongs to, so that triangles sharing it meet without a gap.
float edgeX(SDL_FPoint a, SDL_FPoint b, float y) {
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    return a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y));
}

void addSpan(FrameDrawer::Coverage::Span& row, float l, float r) {
    if (!(l <= r)) return;
    if (row.l > row.r) {
        row = {l, r};
    } else if (l <= row.r && r >= row.l) {
        row.l = std::min(row.l, l), row.r = std::max(row.r, r);
    } else if (r - l > row.r - row.l) {
        row = {l, r};
    }
}
}  // namespace

void FrameDrawer::Coverage::AddTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_Rect& clip) {
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
    if (!(c.y > a.y) || !std::isfinite(a.y) || !std::isfinite(c.y)) return;
    const float cl = static_cast<float>(clip.x), cr = static_cast<float>(clip.x + clip.w);
    if (std::max({a.x, b.x, c.x}) < cl || std::min({a.x, b.x, c.x}) > cr) return;
    // Rows whose pixel centres lie within the triangle's height, inside the clip.
    const int j0 = std::max({clip.y, static_cast<int>(std::ceil(a.y - 0.5f)), 0});
    const int j1 = std::min(
        {clip.y + clip.h - 1, static_cast<int>(std::floor(c.y - 0.5f)), static_cast<int>(rows.size()) - 1});
    for (int j = j0; j <= j1; ++j) {
        const float y = static_cast<float>(j) + 0.5f;
        const float x0 = edgeX(a, c, y);
        const float x1 = y < b.y ? edgeX(a, b, y) : b.y < c.y ? edgeX(b, c, y) : b.x;
        addSpan(rows[static_cast<std::size_t>(j)], std::max(std::min(x0, x1), cl),
                std::min(std::max(x0, x1), cr));
    }
}

void FrameDrawer::Coverage::AddRect(float x0, float y0, float x1, float y1, const SDL_Rect& clip) {
    const float cl = static_cast<float>(clip.x), cr = static_cast<float>(clip.x + clip.w);
    const int j0 = std::max({clip.y, static_cast<int>(std::ceil(y0 - 0.5f)), 0});
    const int j1 = std::min(
        {clip.y + clip.h - 1, static_cast<int>(std::floor(y1 - 0.5f)), static_cast<int>(rows.size()) - 1});
    for (int j = j0; j <= j1; ++j)
        addSpan(rows[static_cast<std::size_t>(j)], std::max(x0, cl), std::min(x1, cr));
}

namespace {
// The corners of two triangles (six indices from `q`) that make a quad with upright sides on
// the output, split along a diagonal: left and right, upper and lower; false for any other pair.
bool uprightQuad(const SDL_FPoint* pts, std::size_t n, const std::uint32_t* q, SDL_FPoint& lu, SDL_FPoint& ll,
                 SDL_FPoint& ru, SDL_FPoint& rl) {
    for (int k = 0; k < 6; ++k)
        if (q[k] >= n) return false;
    const std::uint32_t *t1 = q, *t2 = q + 3;
    auto has = [](const std::uint32_t* t, std::uint32_t v) { return t[0] == v || t[1] == v || t[2] == v; };
    for (const std::uint32_t* t : {t1, t2})
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) return false;
    // The two corners both triangles have, and the one each has alone.
    std::uint32_t shared[2] = {0, 0}, own[2] = {0, 0};
    int nShared = 0;
    for (int k = 0; k < 3; ++k) {
        if (!has(t2, t1[k])) {
            own[0] = t1[k];
        } else if (nShared < 2) {
            shared[nShared++] = t1[k];
        }
    }
    if (nShared != 2 || has(t2, own[0])) return false;
    for (int k = 0; k < 3; ++k)
        if (!has(t1, t2[k])) own[1] = t2[k];
    // Upright sides: the shared corners (the diagonal) at the left and the right x, each
    // corner of its own at one of those; the diagonal from one side's upper corner to the
    // other side's lower one.
    const SDL_FPoint s0 = pts[shared[0]], s1 = pts[shared[1]], o0 = pts[own[0]], o1 = pts[own[1]];
    for (const SDL_FPoint p : {s0, s1, o0, o1})
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (s0.x == s1.x) return false;
    const SDL_FPoint left = s0.x < s1.x ? s0 : s1, right = s0.x < s1.x ? s1 : s0;
    SDL_FPoint leftOwn, rightOwn;
    if (o0.x == left.x && o1.x == right.x) {
        leftOwn = o0, rightOwn = o1;
    } else if (o1.x == left.x && o0.x == right.x) {
        leftOwn = o1, rightOwn = o0;
    } else {
        return false;
    }
    if ((left.y < leftOwn.y) == (right.y < rightOwn.y)) return false;
    lu = left.y < leftOwn.y ? left : leftOwn, ll = left.y < leftOwn.y ? leftOwn : left;
    ru = right.y < rightOwn.y ? right : rightOwn, rl = right.y < rightOwn.y ? rightOwn : right;
    return true;
}
}  // namespace

void FrameDrawer::Coverage::addRun(const SDL_Rect& clip) {
    if (run_.empty()) return;
    // The rows every column of the run covers wholly, from the run's left side to its right;
    // then each column's own rows above those.
    float top = std::max(run_[0].lu.y, run_[0].ru.y), bottom = std::min(run_[0].ll.y, run_[0].rl.y);
    float right = run_[0].xr;
    for (const Column& c : run_) {
        top = std::max({top, c.lu.y, c.ru.y});
        bottom = std::min({bottom, c.ll.y, c.rl.y});
        right = std::max(right, c.xr);
    }
    const bool common = top <= bottom;
    if (common) AddRect(run_[0].xl, top, right, bottom, clip);
    for (const Column& c : run_)
        AddRect(c.xl, std::max(c.lu.y, c.ru.y), c.xr, common ? top : std::min(c.ll.y, c.rl.y), clip);
    run_.clear();
}

void FrameDrawer::Coverage::AddMesh(const SDL_FPoint* pts, std::size_t n,
                                    const std::vector<std::uint32_t>& indices, const SDL_Rect& clip) {
    const float cl = static_cast<float>(clip.x), cr = static_cast<float>(clip.x + clip.w);
    run_.clear();
    float runRight = 0;
    std::size_t i = 0;
    for (; i + 5 < indices.size(); i += 6) {
        Column q{};
        if (!uprightQuad(pts, n, indices.data() + i, q.lu, q.ll, q.ru, q.rl)) {
            for (std::size_t t = i; t < i + 6; t += 3)
                if (indices[t] < n && indices[t + 1] < n && indices[t + 2] < n)
                    AddTriangle(pts[indices[t]], pts[indices[t + 1]], pts[indices[t + 2]], clip);
            continue;
        }
        q.xl = q.lu.x, q.xr = q.ru.x;
        if (!run_.empty()) {
            Column& last = run_.back();
            // Stacked on the column before it: the same sides, sharing its lower edge.
            if (q.xl == last.xl && q.xr == last.xr && q.lu.y == last.ll.y && q.ru.y == last.rl.y) {
                last.ll = q.ll, last.rl = q.rl;
                continue;
            }
        }
        // Columns outside the clip cover nothing, and must not narrow their neighbours' rows.
        if (q.xr < cl || q.xl > cr) {
            addRun(clip);
            continue;
        }
        // Next to the run: further right, touching or overlapping it.
        if (!run_.empty() && !(q.xl >= run_.back().xl && q.xl <= runRight)) addRun(clip);
        runRight = run_.empty() ? q.xr : std::max(runRight, q.xr);
        run_.push_back(q);
    }
    addRun(clip);
    for (; i + 2 < indices.size(); i += 3)
        if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n)
            AddTriangle(pts[indices[i]], pts[indices[i + 1]], pts[indices[i + 2]], clip);
}

bool FrameDrawer::Coverage::RowCovers(int j, int c0, int c1) const {
    if (j < 0 || j >= static_cast<int>(rows.size())) return false;
    const Span& s = rows[static_cast<std::size_t>(j)];
    return s.l <= static_cast<float>(c0) + 0.5f && s.r >= static_cast<float>(c1) + 0.5f;
}

bool FrameDrawer::Coverage::Covers(SDL_Rect px, const SDL_Rect& clip) const {
    // px holds x0, y0, x1, y1 (inclusive) here.
    const int x0 = std::max(px.x - 1, clip.x), x1 = std::min(px.w + 1, clip.x + clip.w - 1);
    const int y0 = std::max(px.y - 1, clip.y), y1 = std::min(px.h + 1, clip.y + clip.h - 1);
    if (x0 > x1 || y0 > y1) return true;  // nothing of it inside its clip
    for (int j = y0; j <= y1; ++j)
        if (!RowCovers(j, x0, x1)) return false;
    return true;
}

FrameDrawer::OpaqueRect FrameDrawer::OpaqueRectOf(const SDL_Surface* s) {
    OpaqueRect out;
    if (!s || !s->format || s->w <= 0 || s->h <= 0) return out;
    if (s->format->Amask == 0) return {0, 0, 1, 1};  // no alpha: opaque throughout
    if (s->format->BytesPerPixel != 4 || s->format->Ashift % 8 != 0) return out;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    const int shift = s->format->Ashift / 8;
    auto solid = [&](int x, int y) { return px[y * s->pitch + x * 4 + shift] == 255; };
    // Grown from the middle while a whole row or column next to it is opaque.
    int x0 = s->w / 2, x1 = x0, y0 = s->h / 2, y1 = y0;
    if (!solid(x0, y0)) return out;
    auto rowSolid = [&](int y) {
        for (int x = x0; x <= x1; ++x)
            if (!solid(x, y)) return false;
        return true;
    };
    auto columnSolid = [&](int x) {
        for (int y = y0; y <= y1; ++y)
            if (!solid(x, y)) return false;
        return true;
    };
    for (bool grew = true; grew;) {
        grew = false;
        if (y0 > 0 && rowSolid(y0 - 1)) --y0, grew = true;
        if (y1 + 1 < s->h && rowSolid(y1 + 1)) ++y1, grew = true;
        if (x0 > 0 && columnSolid(x0 - 1)) --x0, grew = true;
        if (x1 + 1 < s->w && columnSolid(x1 + 1)) ++x1, grew = true;
    }
    // One texel in from each side: filtering blends a texel with its neighbours.
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    out = {(static_cast<float>(x0) + 1) / w, (static_cast<float>(y0) + 1) / h, static_cast<float>(x1) / w,
           static_cast<float>(y1) / h};
    // A picture opaque to its edges is opaque to its edges (no neighbour there to blend in).
    if (x0 == 0) out.u0 = 0;
    if (y0 == 0) out.v0 = 0;
    if (x1 == s->w - 1) out.u1 = 1;
    if (y1 == s->h - 1) out.v1 = 1;
    return out;
}

SDL_Surface* FrameDrawer::ShrinkIfFlat(SDL_Surface* s) {
    if (!s || !s->format || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return s;
    if (s->w <= kFlatWidth && s->h <= kFlatWidth) return s;
    const auto* rows = static_cast<const Uint8*>(s->pixels);
    Uint32 first = 0;
    std::memcpy(&first, rows, 4);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) return s;
    }
    // Every texel of it stands for a block of the original's, all of the one colour.
    const int w = std::min(s->w, kFlatWidth), h = std::min(s->h, kFlatWidth);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (!small) return s;
    SDL_FillRect(small, nullptr, first);
    SDL_FreeSurface(s);
    return small;
}

Letterbox Letterbox::Fit(int outW, int outH, int designW, int designH) {
    Letterbox b;
    b.designW = std::max(1, designW);
    b.designH = std::max(1, designH);
    b.scale = std::min(static_cast<float>(outW) / b.designW, static_cast<float>(outH) / b.designH);
    if (!(b.scale > 0)) b.scale = 1;
    b.offsetX = std::floor((static_cast<float>(outW) - b.designW * b.scale) * 0.5f);
    b.offsetY = std::floor((static_cast<float>(outH) - b.designH * b.scale) * 0.5f);
    return b;
}

std::array<SDL_Rect, 4> LetterboxBars(int outW, int outH, const SDL_Rect& design) {
    const int right = design.x + design.w, bottom = design.y + design.h;
    return {SDL_Rect{0, 0, outW, std::max(0, design.y)},
            SDL_Rect{0, bottom, outW, std::max(0, outH - bottom)},
            SDL_Rect{0, design.y, std::max(0, design.x), design.h},
            SDL_Rect{right, design.y, std::max(0, outW - right), design.h}};
}

FrameDrawer::FrameDrawer(SDL_Renderer* r, std::string spritesDir, std::string fontPath)
    : r_(r), spritesDir_(std::move(spritesDir)), glyphs_(r, std::move(fontPath)) {
    SDL_RendererInfo info{};
    software_ = r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

FrameDrawer::~FrameDrawer() {
    ahead_.reset();
    for (auto& [k, made] : textures_)
        if (made.tex) SDL_DestroyTexture(made.tex);
}

SDL_Texture* FrameDrawer::makeDisc() {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(a * a * 255);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    return t;
}

int FrameDrawer::SvgBucket(float needPx) {
    int w = 32;
    while (w < needPx && w < kMaxSvgWidth) w *= 2;
    return w;
}

SDL_Texture* FrameDrawer::loadSvg(const std::string& path, int width) {
#ifdef RIVERTOW_HAS_SDL_IMAGE
    const Uint64 began = SDL_GetPerformanceCounter();
    float aspect = 1;
    SDL_Surface* s = rasteriseSvg(path, width, aspect);
    if (!s) return nullptr;
    ++svgRasterised_;
    SDL_Texture* t = keepTexture(path.substr(spritesDir_.size() + 1), width, s, aspect, nullptr);
    const double ms = msSince(began);
    svgMs_ += ms;
    Log::Debug(fmt::format("Desktop: rasterised {} {} px wide in {:.1f} ms",
                           path.substr(spritesDir_.size() + 1), width, ms));
    return t;
#else
    (void)path;
    (void)width;
    return nullptr;
#endif
}

SDL_Texture* FrameDrawer::keepTexture(const std::string& key, int width, SDL_Surface* s, float aspect,
                                      const OpaqueRect* opaque) {
    if (auto [it, fresh] = svgAspect_.try_emplace(key, aspect); fresh || it->second != aspect) {
        it->second = aspect;
        ++aspectChanges_;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        opaque_[t] = opaque ? *opaque : OpaqueRectOf(s);
    }
    SDL_FreeSurface(s);
    std::string cacheKey = svgCacheKey(key, width);
    const bool listed = foreseen_.count(cacheKey) > 0;
    Made& made = textures_[std::move(cacheKey)];
    made.tex = t, made.made = true;
    made.foreseen = listed;
    return t;
}

void FrameDrawer::collectAhead() {
    if (!ahead_) return;
    // Making a texture uploads the picture to the renderer, milliseconds for a large one: a frame
    // takes in what is ready up to a small budget, and the rest waits for the next frames (or for
    // the frame that first draws it, which takes it from there).
    const Uint64 began = SDL_GetPerformanceCounter(), budget = SDL_GetPerformanceFrequency() / 500;
    while (SDL_GetPerformanceCounter() - began < budget) {
        const std::shared_ptr<Ahead::Job> job = ahead_->TakeFinished();
        if (!job) return;
        svgAheadMs_ += job->ms;
        if (!job->surface) {
            aheadFailed_.insert(job->key);
            continue;
        }
        ++svgAhead_;
        const int h = job->surface->h;
        const Uint64 upload = SDL_GetPerformanceCounter();
        keepTexture(job->key, job->width, job->surface, job->aspect, &job->opaque);
        job->surface = nullptr;
        const double ms = msSince(upload);
        // A large picture's upload can cost a frame its budget alone.
        if (ms >= 2.0)
            Log::Debug(fmt::format("Desktop: took in {} {} x {} px from a worker in {:.1f} ms", job->key,
                                   job->width, h, ms));
    }
}

SDL_Texture* FrameDrawer::readyTexture(const std::string& key, int width) {
    const std::string cacheKey = svgCacheKey(key, width);
    if (auto it = textures_.find(cacheKey); it != textures_.end() && it->second.made) return it->second.tex;
    if (!ahead_) return nullptr;
    const Uint64 began = SDL_GetPerformanceCounter();
    Ahead::Taken how = Ahead::Taken::Ready;
    std::shared_ptr<Ahead::Job> job = ahead_->Take(cacheKey, how);
    if (!job) return nullptr;
    svgAheadMs_ += job->ms;
    if (how != Ahead::Taken::Ready) {
        const Uint64 now = SDL_GetPerformanceCounter();
        Log::Debug(fmt::format(
            "Desktop: the drawing {} {} {} px wide for {:.1f} ms, asked for {:.0f} ms before ({})",
            how == Ahead::Taken::Waited ? "waited on a worker for" : "rasterised itself", key, width,
            ticksToMs(now - began), ticksToMs(began - job->asked), job->why));
    }
    // A picture that did not rasterise is tried again where it is drawn, which logs why.
    if (!job->surface) return nullptr;
    ++svgAhead_;
    SDL_Texture* t = keepTexture(key, width, job->surface, job->aspect, &job->opaque);
    job->surface = nullptr;
    return t;
}

void FrameDrawer::MakeAhead(const std::vector<ForeseenPicture>& pictures) {
#ifdef RIVERTOW_HAS_SDL_IMAGE
    for (const ForeseenPicture& p : pictures) {
        const std::string& key = p.texture;
        if (!isSvg(key) || failed_.count(key) || aheadFailed_.count(key)) continue;
        // The width a mesh covering p.size takes (outputWidthOf), on this output.
        const float wPerH = aspectOf(key);
        const int width = SvgBucket(std::max(p.size.x, p.size.y * wPerH) * box_.scale);
        std::string cacheKey = svgCacheKey(key, width);
        if (const auto f = foreseen_.find(cacheKey); f != foreseen_.end()) {
            f->second.listed = frame_;
            continue;
        }
        if (isMade(cacheKey)) continue;
        const auto bytes =
            static_cast<std::size_t>(static_cast<double>(width) * std::ceil(width / wPerH) * 4);
        if (foreseenBytes_ + bytes > kForeseenBytes && !makeRoomAhead(bytes)) continue;
        foreseenBytes_ += bytes;
        ++foreseenAsked_;
        if (!ahead_) ahead_ = std::make_unique<Ahead>();
        ahead_->Request(cacheKey, key, spritesDir_ + "/" + key, width, "listed ahead");
        foreseen_.emplace(std::move(cacheKey), Foreseen{bytes, frame_});
    }
#else
    (void)pictures;
#endif
}

void FrameDrawer::releaseForeseen(const std::string& cacheKey) {
    const auto f = foreseen_.find(cacheKey);
    if (f == foreseen_.end()) return;
    foreseenBytes_ -= f->second.bytes;
    foreseen_.erase(f);
}

void FrameDrawer::noteWidth(std::pair<const std::string, Made>& entry, const std::string& key, int bucket,
                            float need) {
    Made& m = entry.second;
    if (m.frame != frame_) {
        m.lastNeed = m.need, m.lastFrame = m.frame;
        m.need = 0, m.frame = frame_;
        drawnNow_.push_back(&entry);
        // First drawn at this width after the width below last frame: a zoom that crossed to it.
        if (m.lastFrame + 1 != frame_ && bucket > SvgBucket(0)) {
            const auto below = textures_.find(svgCacheKey(key, bucket / 2));
            if (below != textures_.end()) {
                const Made& b = below->second;
                if (b.frame + 1 == frame_)
                    m.lastNeed = b.need, m.lastFrame = b.frame;
                else if (b.frame == frame_ && b.lastFrame + 1 == frame_)
                    m.lastNeed = b.lastNeed, m.lastFrame = b.lastFrame;
            }
        }
    }
    m.need = std::max(m.need, need);
}

SDL_Texture* FrameDrawer::drawing(const std::string& cacheKey, Made& made) {
    if (made.foreseen) {
        made.foreseen = false;
        releaseForeseen(cacheKey);
    }
    return made.tex;
}

bool FrameDrawer::makeRoomAhead(std::size_t bytes) {
    if (bytes > kForeseenBytes) return false;
    std::vector<std::pair<unsigned, const std::string*>> old;  // last listed, cache key
    for (const auto& [cacheKey, f] : foreseen_)
        if (f.listed + kForeseenHold <= frame_) old.emplace_back(f.listed, &cacheKey);
    std::sort(old.begin(), old.end());
    std::vector<std::string> gone;
    std::size_t freed = 0;
    for (const auto& [listed, cacheKey] : old) {
        if (foreseenBytes_ - freed + bytes <= kForeseenBytes) break;
        if (const auto t = textures_.find(*cacheKey); t != textures_.end() && t->second.made) {
            // Made and never drawn: nothing of this frame or the next refers to it.
            Made& made = t->second;
            if (made.tex) {
                opaque_.erase(made.tex);
                SDL_DestroyTexture(made.tex);
            }
            made.tex = nullptr, made.made = made.foreseen = false;
        } else if (!ahead_ || !ahead_->Drop(*cacheKey)) {
            continue;  // on a worker now: held until it is taken in
        }
        freed += foreseen_.at(*cacheKey).bytes;
        gone.push_back(*cacheKey);
    }
    for (const std::string& cacheKey : gone) releaseForeseen(cacheKey);
    if (!gone.empty())
        Log::Debug(fmt::format("Desktop: let go of {} pictures listed ahead and not drawn ({:.1f} MB)",
                               gone.size(), static_cast<double>(freed) / (1 << 20)));
    return foreseenBytes_ + bytes <= kForeseenBytes;
}

void FrameDrawer::FinishRasterisingAhead() {
    if (!ahead_) return;
    for (const std::string& cacheKey : ahead_->Listed()) {
        const std::size_t at = cacheKey.rfind('@');
        readyTexture(cacheKey.substr(0, at), std::stoi(cacheKey.substr(at + 1)));
    }
}

SDL_Texture* FrameDrawer::texture(const std::string& key, float needPx) {
    if (key.empty()) return nullptr;
    const bool svg = isSvg(key);
    const std::string cacheKey = svg ? svgCacheKey(key, SvgBucket(needPx)) : key;
    if (auto it = textures_.find(cacheKey); it != textures_.end() && it->second.made)
        return drawing(cacheKey, it->second);
    SDL_Texture* t = nullptr;
    if (key == "@disc") {
        t = makeDisc();
    } else if (svg) {
        if (readyTexture(key, SvgBucket(needPx))) return drawing(cacheKey, textures_[cacheKey]);
        const std::string path = spritesDir_ + "/" + key;
        t = loadSvg(path, SvgBucket(needPx));
        if (t) return drawing(cacheKey, textures_[cacheKey]);
        if (!t && failed_.insert(key).second)
            Log::Warningf("Desktop: cannot rasterise the picture {} ({}); drawn untextured", path,
                          SDL_GetError());
    } else {
        const std::string path = spritesDir_ + "/" + key;
#ifdef RIVERTOW_HAS_SDL_IMAGE
        SDL_Surface* s = IMG_Load(path.c_str());
#else
        SDL_Surface* s = SDL_LoadBMP(path.c_str());
#endif
        if (s) {
            t = SDL_CreateTextureFromSurface(r_, s);
            if (t) opaque_[t] = OpaqueRectOf(s);
            SDL_FreeSurface(s);
        }
        if (!t && failed_.insert(key).second)
            Log::Warningf("Desktop: cannot load image {} ({}); drawn untextured", path, SDL_GetError());
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Made& made = textures_[cacheKey];
    made.tex = t, made.made = true;
    return t;
}

SDL_Rect FrameDrawer::clipRectOf(const DrawItem& item) const {
    if (item.screenSpace && item.clip.width > 0 && item.clip.height > 0) {
        const SDL_FPoint a = box_.ToOutput({item.clip.x, item.clip.yMax()});
        const SDL_FPoint b = box_.ToOutput({item.clip.xMax(), item.clip.y});
        SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                   static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&r, &designRect_, &clipped)) clipped = {0, 0, 0, 0};
        return clipped;
    }
    if (!item.screenSpace) {
        // World items stay inside their camera's viewport (the voyage's view ends at the top of
        // its control panel).
        const SDL_FPoint a = box_.ToOutput({cam_.viewport.x * cam_.screenWidth,
                                            (cam_.viewport.y + cam_.viewport.height) * cam_.screenHeight});
        const SDL_FPoint b = box_.ToOutput({(cam_.viewport.x + cam_.viewport.width) * cam_.screenWidth,
                                            cam_.viewport.y * cam_.screenHeight});
        SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                   static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&r, &designRect_, &clipped)) clipped = {0, 0, 0, 0};
        return clipped;
    }
    return designRect_;
}

void FrameDrawer::setClip(const DrawItem& item) {
    const SDL_Rect clip = clipRectOf(item);
    SDL_RenderSetClipRect(r_, &clip);
}

void FrameDrawer::makeGrowingAhead() {
#ifdef RIVERTOW_HAS_SDL_IMAGE
    for (const auto* drawn : drawnNow_) {
        const Made& m = drawn->second;
        const float need = m.need;
        // Growing: drawn the frame before too, and wider by more than the rounding of a picture
        // that only moves.
        if (m.lastFrame + 1 != m.frame || !(need > m.lastNeed * (1 + kGrowing))) continue;
        const int bucket = SvgBucket(need);
        if (bucket >= kMaxSvgWidth || need < kGrowShare * static_cast<float>(bucket)) continue;
        const std::string key = drawn->first.substr(0, drawn->first.rfind('@'));
        if (failed_.count(key) || aheadFailed_.count(key)) continue;
        const int next = bucket * 2;
        std::string cacheKey = svgCacheKey(key, next);
        if (isMade(cacheKey)) continue;
        if (!ahead_) ahead_ = std::make_unique<Ahead>();
        ahead_->Request(cacheKey, key, spritesDir_ + "/" + key, next, "a drawing growing toward it", true);
    }
#endif
    drawnNow_.clear();
}

void FrameDrawer::planFrame(const std::vector<const DrawItem*>& items, const FrameCamera& cam) {
    hidden_.assign(items.size(), 0);
    placed_.assign(items.size(), Placed{});
    points_.clear();
    itemsHidden_ = 0;
    for (std::size_t n = 0; n < items.size(); ++n) {
        const DrawItem& item = *items[n];
        if (item.kind != DrawItem::Kind::Mesh || item.vertices.empty()) continue;
        if (!item.screenSpace && !cam.valid) continue;
        Placed& p = placed_[n];
        p.first = points_.size();
        p.placed = true;
        for (const DrawVertex& v : item.vertices)
            points_.push_back(box_.ToOutput(item.screenSpace ? v.pos : cam.WorldToScreen(v.pos)));
        if (item.placeholder || item.texture.empty()) continue;
        const bool svg = isSvg(item.texture);
        const float need = svg ? outputWidthOf(item, pointsOf(n)) : 0;
        const int bucket = svg ? SvgBucket(need) : 0;
        const std::string cacheKey = svg ? svgCacheKey(item.texture, bucket) : item.texture;
        auto it = textures_.find(cacheKey);
        if (svg) {
            // Held whether made or not, for the widths it is drawn at.
            if (it == textures_.end()) it = textures_.try_emplace(cacheKey).first;
            noteWidth(*it, item.texture, bucket, need);
        }
        if (it == textures_.end() || !it->second.made) continue;
        Made& made = it->second;
        p.textureKnown = true;
        p.tex = drawing(cacheKey, made);
        p.aspects = aspectChanges_;
    }
    makeGrowingAhead();
    if (!leaveOutHidden_) return;
    // From the last item drawn to the first: an item is hidden when the opaque items drawn
    // after it cover it.
    for (std::size_t n = items.size(); n-- > 0;) {
        const DrawItem& item = *items[n];
        // Texts are never left out, nor taken as opaque.
        if (!placed_[n].placed || item.indices.size() < 3) continue;
        const SDL_FPoint* pts = pointsOf(n);
        float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
        bool finite = true;
        for (std::size_t i = 0; i < item.vertices.size(); ++i) {
            const SDL_FPoint p = pts[i];
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        if (!finite) continue;
        const SDL_Rect clip = clipRectOf(item);
        // An empty clip draws nothing: left out, and no cover for what is under it.
        if (clip.w <= 0 || clip.h <= 0) {
            hidden_[n] = 1;
            ++itemsHidden_;
            continue;
        }
        auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
        // x0, y0, x1, y1 of the pixels the item may touch.
        const SDL_Rect px{pixel(std::floor(x0)), pixel(std::floor(y0)), pixel(std::ceil(x1)),
                          pixel(std::ceil(y1))};
        const bool outside =
            px.w < clip.x || px.x >= clip.x + clip.w || px.h < clip.y || px.y >= clip.y + clip.h;
        const bool svg = !item.placeholder && isSvg(item.texture);
        if (outside || coverage_.Covers(px, clip)) {
            hidden_[n] = 1;
            ++itemsHidden_;
            // Likely drawn soon: its picture is made on a worker meanwhile.
            if (svg && !placed_[n].textureKnown && !failed_.count(item.texture) &&
                !aheadFailed_.count(item.texture)) {
                const int width = SvgBucket(outputWidthOf(item, pts));
                if (!ahead_) ahead_ = std::make_unique<Ahead>();
                ahead_->Request(svgCacheKey(item.texture, width), item.texture,
                                spritesDir_ + "/" + item.texture, width, "left out of a frame");
            }
            continue;
        }
        // Opaque: blended over what is under it, every vertex and every pixel drawn at full alpha.
        if (item.material && item.material->GetFloat("_Additive") > 0) continue;
        if (!std::all_of(item.vertices.begin(), item.vertices.end(),
                         [](const DrawVertex& v) { return SdlColor(v.color).a == 255; }))
            continue;
        const auto n3 = static_cast<std::uint32_t>(item.vertices.size());
        SDL_Texture* tex = nullptr;
        if (!item.placeholder && !item.texture.empty()) {
            if (!placed_[n].textureKnown) continue;  // not made yet: its pixels are not known
            tex = placed_[n].tex;
        }
        if (!tex) {
            // Drawn in its vertex colours alone.
            coverage_.AddMesh(pts, item.vertices.size(), item.indices, clip);
            continue;
        }
        const auto o = opaque_.find(tex);
        if (o == opaque_.end() || o->second.u0 > o->second.u1 || o->second.v0 > o->second.v1) continue;
        const OpaqueRect& op = o->second;
        // Quads upright on the output with their picture upright on them: the part of each
        // that shows the picture's opaque middle.
        for (std::size_t i = 0; i + 5 < item.indices.size(); i += 6) {
            std::uint32_t q[6];
            bool valid = true;
            for (int k = 0; k < 6; ++k) {
                q[k] = item.indices[i + static_cast<std::size_t>(k)];
                valid = valid && q[k] < n3;
            }
            if (!valid) continue;
            std::uint32_t corner[4];
            int corners = 0;
            for (std::uint32_t v : q)
                if (std::find(corner, corner + corners, v) == corner + corners) {
                    if (corners == 4) {
                        corners = 5;
                        break;
                    }
                    corner[corners++] = v;
                }
            if (corners != 4) continue;
            float qx0 = pts[corner[0]].x, qx1 = qx0, qy0 = pts[corner[0]].y, qy1 = qy0;
            for (std::uint32_t v : corner) {
                qx0 = std::min(qx0, pts[v].x), qx1 = std::max(qx1, pts[v].x);
                qy0 = std::min(qy0, pts[v].y), qy1 = std::max(qy1, pts[v].y);
            }
            constexpr float eps = 1e-3f;
            if (!(qx1 - qx0 > 1 && qy1 - qy0 > 1)) continue;
            // Texture coordinates at the left and right, top and bottom sides.
            float uAt[2] = {0, 0}, vAt[2] = {0, 0};
            bool seen[4] = {false, false, false, false}, aligned = true;
            bool uSet[2] = {false, false}, vSet[2] = {false, false};
            int side[4] = {0, 0, 0, 0};  // ix * 2 + iy of each corner
            for (int c = 0; c < 4 && aligned; ++c) {
                const std::uint32_t v = corner[c];
                const SDL_FPoint p = pts[v];
                const int ix = std::fabs(p.x - qx0) < eps ? 0 : std::fabs(p.x - qx1) < eps ? 1 : -1;
                const int iy = std::fabs(p.y - qy0) < eps ? 0 : std::fabs(p.y - qy1) < eps ? 1 : -1;
                if (ix < 0 || iy < 0) {
                    aligned = false;
                    break;
                }
                seen[ix * 2 + iy] = true;
                side[c] = ix * 2 + iy;
                const Vector2 uv = item.vertices[v].uv;
                if (uSet[ix] && std::fabs(uAt[ix] - uv.x) > 1e-5f) aligned = false;
                if (vSet[iy] && std::fabs(vAt[iy] - uv.y) > 1e-5f) aligned = false;
                uAt[ix] = uv.x, vAt[iy] = uv.y, uSet[ix] = vSet[iy] = true;
            }
            if (!aligned || !(seen[0] && seen[1] && seen[2] && seen[3])) continue;
            if (uAt[0] == uAt[1] || vAt[0] == vAt[1]) continue;
            // The two triangles fill the rectangle only when the corners they share are
            // opposite ones.
            int shared[2], nShared = 0;
            for (int c = 0; c < 4; ++c) {
                const bool inFirst = corner[c] == q[0] || corner[c] == q[1] || corner[c] == q[2];
                const bool inSecond = corner[c] == q[3] || corner[c] == q[4] || corner[c] == q[5];
                if (inFirst && inSecond && nShared < 2) shared[nShared++] = side[c];
            }
            if (nShared != 2 || (shared[0] ^ shared[1]) != 3) continue;
            // The opaque texture range on this quad, back on the output.
            const float ua = std::max(std::min(uAt[0], uAt[1]), op.u0),
                        ub = std::min(std::max(uAt[0], uAt[1]), op.u1);
            const float va = std::max(std::min(vAt[0], vAt[1]), op.v0),
                        vb = std::min(std::max(vAt[0], vAt[1]), op.v1);
            if (!(ua < ub && va < vb)) continue;
            auto xOf = [&](float u) { return qx0 + (qx1 - qx0) * (u - uAt[0]) / (uAt[1] - uAt[0]); };
            auto yOf = [&](float v) { return qy0 + (qy1 - qy0) * (v - vAt[0]) / (vAt[1] - vAt[0]); };
            const float ox0 = std::min(xOf(ua), xOf(ub)), ox1 = std::max(xOf(ua), xOf(ub));
            const float oy0 = std::min(yOf(va), yOf(vb)), oy1 = std::max(yOf(va), yOf(vb));
            coverage_.AddRect(std::max(ox0, qx0), std::max(oy0, qy0), std::min(ox1, qx1), std::min(oy1, qy1),
                              clip);
        }
    }
}

float FrameDrawer::SvgHeaderAspect(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return 0;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return 0;
    const std::string_view tag = text.substr(open, close - open);
    // The value of attribute `name` (preceded by white space, so "width" is not read out of
    // "stroke-width"), or empty.
    auto attribute = [&](std::string_view name) -> std::string {
        for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            std::size_t i = at + name.size();
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i >= tag.size() || tag[i] != '=') continue;
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
            const std::size_t end = tag.find(tag[i], i + 1);
            if (end == std::string_view::npos) return {};
            return std::string(tag.substr(i + 1, end - i - 1));
        }
        return {};
    };
    // A plain or pixel length; other units and percentages are left to the rasteriser.
    auto length = [](const std::string& v) -> float {
        char* end = nullptr;
        const float x = std::strtof(v.c_str(), &end);
        if (end == v.c_str() || !(x > 0) || !std::isfinite(x)) return 0;
        const std::string_view rest(end);
        return rest.empty() || rest == "px" ? x : 0;
    };
    const float w = length(attribute("width")), h = length(attribute("height"));
    if (w > 0 && h > 0) return w / h;
    const std::string box = attribute("viewBox");
    float v[4] = {0, 0, 0, 0};
    const char* p = box.c_str();
    for (float& x : v) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        char* end = nullptr;
        x = std::strtof(p, &end);
        if (end == p) return 0;
        p = end;
    }
    return v[2] > 0 && v[3] > 0 && std::isfinite(v[2] / v[3]) ? v[2] / v[3] : 0;
}

float FrameDrawer::aspectOf(const std::string& key) {
    if (const auto a = svgAspect_.find(key); a != svgAspect_.end() && a->second > 0) return a->second;
    auto [it, fresh] = headerAspect_.try_emplace(key, 0.0f);
    if (fresh && isSvg(key)) {
        // The root element's attributes sit at the top of the file.
        if (SDL_RWops* rw = SDL_RWFromFile((spritesDir_ + "/" + key).c_str(), "rb")) {
            char head[2048];
            const std::size_t n = SDL_RWread(rw, head, 1, sizeof head);
            SDL_RWclose(rw);
            it->second = SvgHeaderAspect(std::string_view(head, n));
        }
    }
    return it->second > 0 ? it->second : 1.0f;
}

float FrameDrawer::outputWidthOf(const DrawItem& item, const SDL_FPoint* out) {
    // The output width the whole image would take at this item's scale.
    if (item.texture.empty() || item.vertices.empty()) return 0;
    float x0 = out[0].x, x1 = x0, y0 = out[0].y, y1 = y0;
    float u0 = item.vertices[0].uv.x, u1 = u0, v0 = item.vertices[0].uv.y, v1 = v0;
    for (std::size_t i = 1; i < item.vertices.size(); ++i) {
        x0 = std::min(x0, out[i].x), x1 = std::max(x1, out[i].x);
        y0 = std::min(y0, out[i].y), y1 = std::max(y1, out[i].y);
        u0 = std::min(u0, item.vertices[i].uv.x), u1 = std::max(u1, item.vertices[i].uv.x);
        v0 = std::min(v0, item.vertices[i].uv.y), v1 = std::max(v1, item.vertices[i].uv.y);
    }
    // Rotated items: the longer side bounds the need.
    const float du = std::max(u1 - u0, 1e-3f), dv = std::max(v1 - v0, 1e-3f);
    const float wPerH = aspectOf(item.texture);
    return std::max((x1 - x0) / du, (y1 - y0) / dv * wPerH);
}

void FrameDrawer::rasteriseAhead(const std::vector<const DrawItem*>& items) {
#ifdef RIVERTOW_HAS_SDL_IMAGE
    // Two rounds: the first learns the shapes of pictures never seen, whose sizes then settle.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<std::string, int>> wanted;  // picture, width
        std::set<std::string> keys;
        for (std::size_t n = 0; n < items.size(); ++n) {
            const DrawItem* item = items[n];
            if (hidden_[n]) continue;
            if (!placed_[n].placed || item->placeholder) continue;
            const std::string& key = item->texture;
            SDL_Texture* known = nullptr;
            if (plannedTexture(n, known) || !isSvg(key) || failed_.count(key)) continue;
            const int width = SvgBucket(outputWidthOf(*item, pointsOf(n)));
            std::string cacheKey = svgCacheKey(key, width);
            if (isMade(cacheKey) || !keys.insert(std::move(cacheKey)).second) continue;
            // One a worker has begun is waited for rather than made again; one still queued is
            // made here with the others.
            if (!(ahead_ && ahead_->CancelQueued(svgCacheKey(key, width))) && readyTexture(key, width))
                continue;
            wanted.emplace_back(key, width);
        }
        // One picture is rasterised where it is drawn; several at once share the cores.
        if (wanted.size() < 2) return;
        const Uint64 began = SDL_GetPerformanceCounter();
        std::vector<SDL_Surface*> surfaces(wanted.size(), nullptr);
        std::vector<OpaqueRect> opaque(wanted.size());
        std::vector<float> aspects(wanted.size(), 1.0f);
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < wanted.size();) {
                surfaces[i] = rasteriseSvg(spritesDir_ + "/" + wanted[i].first, wanted[i].second, aspects[i]);
                if (surfaces[i]) opaque[i] = OpaqueRectOf(surfaces[i]);
            }
        };
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        std::vector<std::thread> workers;
        for (std::size_t k = 1; k < std::min<std::size_t>(wanted.size(), std::min(cores, 8u)); ++k)
            workers.emplace_back([&work] {
                work();
                // SDL keeps an error text per thread once a call fails on it (a missing file);
                // a thread SDL did not start must free it itself before it ends.
                SDL_TLSCleanup();
            });
        work();
        for (std::thread& t : workers) t.join();
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            SDL_Surface* sf = surfaces[i];
            // A picture that did not rasterise is tried again where it is drawn, which logs why.
            if (!sf) continue;
            ++svgRasterised_;
            keepTexture(wanted[i].first, wanted[i].second, sf, aspects[i], &opaque[i]);
        }
        svgMs_ += msSince(began);
    }
#else
    (void)items;
#endif
}

void FrameDrawer::drawMesh(const DrawItem& item, std::size_t n) {
    if (item.vertices.empty() || item.indices.size() < 3) return;
    const SDL_FPoint* pts = pointsOf(n);
    verts_.resize(item.vertices.size());
    for (std::size_t i = 0; i < item.vertices.size(); ++i) {
        const DrawVertex& v = item.vertices[i];
        verts_[i].position = pts[i];
        verts_[i].color = SdlColor(v.color);
        verts_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    indices_.clear();
    indices_.reserve(item.indices.size());
    const auto count = static_cast<std::uint32_t>(item.vertices.size());
    for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        if (item.indices[i] >= count || item.indices[i + 1] >= count || item.indices[i + 2] >= count)
            continue;
        indices_.insert(indices_.end(),
                        {static_cast<int>(item.indices[i]), static_cast<int>(item.indices[i + 1]),
                         static_cast<int>(item.indices[i + 2])});
    }
    SDL_Texture* tex = nullptr;
    if (!item.placeholder && !plannedTexture(n, tex)) tex = texture(item.texture, outputWidthOf(item, pts));
    // A material with "_Additive" set adds its colour onto what is under it (a glint that
    // brightens only where its picture is opaque) instead of blending by alpha.
    const bool add = item.material && item.material->GetFloat("_Additive") > 0;
    if (add) {
        // Textures are shared between items: the mode is set for this draw and put back.
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
    }
    if (software_ && tex)
        drawSoftwareMesh(tex);
    else
        SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    if (add) {
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
}

void FrameDrawer::drawSoftwareMesh(SDL_Texture* tex) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
    for (const MeshRun& run : SplitIntoRects(verts_, indices_)) {
        if (!run.rect) {
            SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()),
                               indices_.data() + run.first, static_cast<int>(run.count));
            continue;
        }
        // Edges snapped to whole pixels, each edge alone: rectangles that share an edge (the
        // slices of a panel) meet without a gap or an overlap.
        const SDL_FRect& d = run.r.dst;
        const int x0 = static_cast<int>(std::lround(d.x)), y0 = static_cast<int>(std::lround(d.y));
        const int x1 = static_cast<int>(std::lround(d.x + d.w)),
                  y1 = static_cast<int>(std::lround(d.y + d.h));
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        const SDL_Rect src = SourceRect(run.r, w, h, &flip);
        const SDL_Color c = run.r.color;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyEx(r_, tex, &src, &dst, 0, nullptr, flip);
        // Textures are shared between items: their own colour stays white.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
}

SDL_Point FrameDrawer::Fit(int designW, int designH) {
    SDL_Point out{0, 0};
    SDL_GetRendererOutputSize(r_, &out.x, &out.y);
    box_ = Letterbox::Fit(out.x, out.y, designW, designH);
    return out;
}

void FrameDrawer::Draw(const DrawList& frame) {
    const FrameCamera& cam = frame.camera;
    cam_ = cam;
    const auto [ow, oh] = Fit(cam.screenWidth, cam.screenHeight);
    designRect_ = {static_cast<int>(box_.offsetX), static_cast<int>(box_.offsetY),
                   static_cast<int>(std::lround(box_.designW * box_.scale)),
                   static_cast<int>(std::lround(box_.designH * box_.scale))};

    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    // The whole output is cleared to the background and only the letterbox bars are filled
    // black: a clear costs next to nothing, while a filled rectangle is a full layer of pixels
    // for a software rasteriser.
    const SDL_Color bg = cam.valid ? SdlColor(cam.background) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : LetterboxBars(ow, oh, designRect_))
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r_, &bar);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);

    ++frame_;
    collectAhead();
    const std::vector<const DrawItem*> sorted = frame.Sorted();
    coverage_.Reset(oh);
    planFrame(sorted, cam);
    skyRows_ = 0;
    if (cam.valid && cam.hasSkybox) {
        // The camera's viewport, top colour above, bottom colour below.
        const Rect v = cam.viewport;
        const float w = static_cast<float>(cam.screenWidth), h = static_cast<float>(cam.screenHeight);
        const SDL_FPoint tl = box_.ToOutput({v.x * w, (v.y + v.height) * h}),
                         br = box_.ToOutput({(v.x + v.width) * w, v.y * h});
        const SDL_Color top = SdlColor(cam.skyTop), bottom = SdlColor(cam.skyBottom);
        const SDL_Vertex quad[4] = {{{tl.x, tl.y}, top, {0, 0}},
                                    {{br.x, tl.y}, top, {0, 0}},
                                    {{br.x, br.y}, bottom, {0, 0}},
                                    {{tl.x, br.y}, bottom, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        // The rows at the bottom that opaque items (the water, a panel) cover wholly are left
        // out, and one more for the rasteriser's rounding of their edges; the gradient keeps
        // its colours, only its lower part is not drawn.
        SDL_Rect clip = designRect_;
        const int c0 = std::max(clip.x, static_cast<int>(std::ceil(std::min(tl.x, br.x) - 0.5f)));
        const int c1 =
            std::min(clip.x + clip.w - 1, static_cast<int>(std::floor(std::max(tl.x, br.x) - 0.5f)));
        const int r0 = std::max(clip.y, static_cast<int>(std::ceil(std::min(tl.y, br.y) - 0.5f)));
        int bottomRow =
            std::min(clip.y + clip.h - 1, static_cast<int>(std::floor(std::max(tl.y, br.y) - 0.5f)));
        if (c0 <= c1) {
            int u = bottomRow;
            // The margin stays inside the clip: nothing outside it is drawn.
            const int m0 = std::max(clip.x, c0 - 1), m1 = std::min(clip.x + clip.w - 1, c1 + 1);
            while (u >= r0 && coverage_.RowCovers(u, m0, m1)) --u;
            bottomRow = std::min(bottomRow, u + 1);
        }
        clip.h = std::max(0, std::min(clip.h, bottomRow + 1 - clip.y));
        skyRows_ = std::max(0, bottomRow + 1 - r0);
        if (clip.h > 0) {
            SDL_RenderSetClipRect(r_, &clip);
            SDL_RenderGeometry(r_, nullptr, quad, 4, idx, 6);
        }
    }

    itemsDrawn_ = 0;
    rasteriseAhead(sorted);
    for (std::size_t n = 0; n < sorted.size(); ++n) {
        const DrawItem* item = sorted[n];
        if (!item->screenSpace && !cam.valid) continue;
        if (hidden_[n]) continue;
        setClip(*item);
        if (item->kind == DrawItem::Kind::Text)
            drawText(*item, cam);
        else
            drawMesh(*item, n);
        ++itemsDrawn_;
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

}  // namespace engine::desktop
