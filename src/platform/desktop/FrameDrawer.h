#pragma once
// Draws a recorded frame (DrawList) with an SDL renderer: the design frame is letterboxed
// into the output, world items go through the frame's camera, meshes and sprites are drawn
// with SDL_RenderGeometry, texts with SDL2_ttf (DejaVu Sans) from a glyph cache (GlyphCache).
// Pictures drawn from SVG sources are rasterised (SDL2_image) at the size they take on the
// output, rounded up to a power of two so that a zoom does not rasterise on every frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/desktop/GlyphCache.h"
#include "platform/render/DrawList.h"

namespace engine::desktop {

// Where the design frame sits in the output.
struct Letterbox {
    float scale = 1, offsetX = 0, offsetY = 0;
    int designW = 1080, designH = 1920;
    static Letterbox Fit(int outW, int outH, int designW, int designH);
    // Design pixels (y up) to output pixels (y down), and back.
    SDL_FPoint ToOutput(Vector2 design) const {
        return {offsetX + design.x * scale, offsetY + (static_cast<float>(designH) - design.y) * scale};
    }
    Vector2 ToDesign(float outX, float outY) const {
        return {(outX - offsetX) / scale, static_cast<float>(designH) - (outY - offsetY) / scale};
    }
};

// The parts of an output of outW x outH outside the design frame's rectangle (above, below,
// left, right; empty ones have no area).
std::array<SDL_Rect, 4> LetterboxBars(int outW, int outH, const SDL_Rect& design);

class FrameDrawer {
  public:
    FrameDrawer(SDL_Renderer* r, std::string spritesDir, std::string fontPath);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Clears the output and draws the frame.
    void Draw(const DrawList& frame);
    // Fits the design frame into the output as Draw does (and for sizing what is made ahead
    // before the first frame); returns the output's size in pixels.
    SDL_Point Fit(int designW, int designH);
    const Letterbox& letterbox() const { return box_; }
    // Counters of the last Draw (for logs and tests).
    int itemsDrawn() const { return itemsDrawn_; }
    // Rasterisations of SVG sources so far.
    int svgRasterised() const { return svgRasterised_; }
    // The time those took, in milliseconds.
    double svgRasterisingMs() const { return svgMs_; }
    // Glyph textures rendered so far.
    int glyphsRendered() const { return glyphs_.rendered(); }
    // Pictures rasterised on worker threads ahead of their first drawing (items off the screen
    // or wholly under opaque items), and the time those took there.
    int svgRasterisedAhead() const { return svgAhead_; }
    double svgAheadMs() const { return svgAheadMs_; }
    // Items of the last Draw left out because they would not change a pixel: off the output,
    // or wholly under opaque items drawn after them.
    int itemsHidden() const { return itemsHidden_; }
    // Output rows the last Draw's sky gradient was cut to (the rows below are wholly under
    // opaque items); 0 without a sky.
    int skyRows() const { return skyRows_; }
    // Pictures likely drawn soon (ForeseenPicture): those not made yet are rasterised on the
    // worker threads at the width a drawing of that size on this output takes, and taken in a few
    // a frame. What the ones made so and not drawn yet hold stays within kForeseenBytes: to make
    // room, those not listed again for kForeseenHold frames are let go, the ones listed least
    // lately first; past it a picture is left to its first drawing.
    void MakeAhead(const std::vector<ForeseenPicture>& pictures);
    static constexpr std::size_t kForeseenBytes = 64u << 20;
    static constexpr unsigned kForeseenHold = 900;
    // Pictures asked for so, and the bytes of those not drawn yet.
    int picturesForeseen() const { return foreseenAsked_; }
    std::size_t foreseenBytes() const { return foreseenBytes_; }
    // Texts likely drawn soon: the glyphs they lack at the size they take on this output are
    // rendered a few each frame (MakeGlyphsAhead), as their first drawing would render them.
    void ForeseeGlyphs(const std::vector<ForeseenText>& texts) { glyphs_.Foresee(texts, box_.scale); }
    // Renders glyphs listed so for about `ms` milliseconds (at least one when any wait).
    void MakeGlyphsAhead(double ms) { glyphs_.MakeAhead(ms); }
    std::size_t glyphsWaiting() const { return glyphs_.waiting(); }
    // Waits for the pictures being rasterised ahead and takes them in (tests).
    void FinishRasterisingAhead();
    // Off: every item and the whole sky are drawn, as a reference for what leaving out the
    // hidden ones must not change (tests).
    void setLeaveOutHidden(bool on) { leaveOutHidden_ = on; }

    // Which output pixels the opaque items of a frame cover: one span of covered pixel centres
    // per output row (the longest run found), in output pixels.
    struct Coverage {
        struct Span {
            float l = 1, r = 0;  // empty when l > r
        };
        std::vector<Span> rows;
        void Reset(int height);
        void AddTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_Rect& clip);
        void AddRect(float x0, float y0, float x1, float y1, const SDL_Rect& clip);
        // The triangles of an opaque mesh (`indices` into `pts`; ones out of range are skipped).
        // Quads with upright sides stacked into columns, and columns side by side (a water
        // surface's), are added as the rows each column and each run of them wholly covers, a
        // rectangle apiece instead of a span per triangle and row; other triangles one by one.
        void AddMesh(const SDL_FPoint* pts, std::size_t n, const std::vector<std::uint32_t>& indices,
                     const SDL_Rect& clip);
        // Whether pixel columns c0..c1 of row j are covered.
        bool RowCovers(int j, int c0, int c1) const;

      private:
        // A quad with upright sides, or a stack of them: its sides and its left and right
        // corners, upper and lower.
        struct Column {
            float xl, xr;
            SDL_FPoint lu, ll, ru, rl;
        };
        std::vector<Column> run_;  // columns side by side, being gathered
        void addRun(const SDL_Rect& clip);

      public:
        // Whether every pixel of `px` (x0, y0, x1, y1 inclusive), and the pixels around it
        // inside `clip`, are covered: a pixel's margin keeps a cover's edges, which the
        // rasteriser snaps, out of the question.
        bool Covers(SDL_Rect px, const SDL_Rect& clip) const;
    };
    // Opaque part of a texture, in its texture coordinates (empty when none).
    struct OpaqueRect {
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    };
    static OpaqueRect OpaqueRectOf(const SDL_Surface* s);
    // A rasterised picture that is one colour throughout (a fill, flat water) draws exactly the
    // same pixels from a few texels as from its full size, for a fraction of the upload: such a
    // surface is replaced by one at most kFlatWidth square of that colour (the original is
    // freed); any other is returned as it is.
    static SDL_Surface* ShrinkIfFlat(SDL_Surface* s);
    static constexpr int kFlatWidth = 32;
    // The width an SVG source is rasterised at to cover `needPx` output pixels: a power of two
    // up to kMaxSvgWidth.
    static int SvgBucket(float needPx);
    static constexpr int kMaxSvgWidth = 2048;
    // Width over height of an SVG source from the start of its text: the root element's width
    // and height, or its viewBox without them; 0 when neither reads as a positive size.
    static float SvgHeaderAspect(std::string_view text);

  private:
    struct Ahead;
    // Where a sorted item of the frame being drawn lands: its vertices on the output (placed
    // once a frame, for leaving out, picture sizes and drawing), and the texture it draws with
    // when that was found while planning.
    struct Placed {
        std::size_t first = 0;  // in points_
        bool placed = false;
        bool textureKnown = false;
        SDL_Texture* tex = nullptr;
        unsigned aspects = 0;  // aspectChanges_ when tex was found
    };
    const SDL_FPoint* pointsOf(std::size_t n) const { return points_.data() + placed_[n].first; }
    // The planned texture of item n when no picture's shape has been learnt since it was found.
    bool plannedTexture(std::size_t n, SDL_Texture*& tex) const {
        const Placed& p = placed_[n];
        if (!p.textureKnown || p.aspects != aspectChanges_) return false;
        tex = p.tex;
        return true;
    }
    // Places every mesh's vertices on the output, finds the textures already made, and marks
    // the items of a frame that change no pixel (off the output or under opaque items
    // drawn later), adds the opaque ones to the coverage, and sends the pictures of hidden items
    // to be rasterised ahead.
    void planFrame(const std::vector<const DrawItem*>& items, const FrameCamera& cam);
    // Takes in the pictures rasterised ahead so far.
    void collectAhead();
    // A picture drawn ever wider from frame to frame (a zoom) has its next size bucket made on a
    // worker once it is drawn past kGrowShare of the width it is held at, so that the frame that
    // takes it past that width finds it made, or waits for the worker that makes it.
    void makeGrowingAhead();
    static constexpr float kGrowShare = 0.6f;
    static constexpr float kGrowing = 1e-3f;  // least growth from a frame to the next
    // The texture of a picture at `width` if it is ready, waiting for it when it is being
    // rasterised ahead; null when neither.
    SDL_Texture* readyTexture(const std::string& key, int width);
    // Turns a rasterised picture into its texture (the surface is freed) and keeps it; `aspect`:
    // the picture's width over height as rasterised.
    SDL_Texture* keepTexture(const std::string& key, int width, SDL_Surface* s, float aspect,
                             const OpaqueRect* opaque);
    SDL_Rect clipRectOf(const DrawItem& item) const;
    // The texture of an image file; SVG sources are rasterised about `needPx` wide.
    SDL_Texture* texture(const std::string& key, float needPx = 0);
    SDL_Texture* loadSvg(const std::string& path, int width);
    SDL_Texture* makeDisc();
    // The output width the whole image of a mesh item would take, from its vertices on the
    // output.
    float outputWidthOf(const DrawItem& item, const SDL_FPoint* out);
    // Width over height of a picture: as last rasterised, else from its file's header (read
    // once), so that a tall picture's first use is not sized as if it were square.
    float aspectOf(const std::string& key);
    // Rasterises the SVG pictures a frame needs and lacks on worker threads, so that a scene's
    // first frame does not rasterise them one after another.
    void rasteriseAhead(const std::vector<const DrawItem*>& items);
    void drawMesh(const DrawItem& item, std::size_t n);
    void drawSoftwareMesh(SDL_Texture* tex);  // verts_ and indices_, on the software renderer
    void drawText(const DrawItem& item, const FrameCamera& cam);
    void setClip(const DrawItem& item);

    SDL_Renderer* r_;
    // SDL's software renderer (headless screenshots): rectangles of a mesh are drawn as texture
    // copies, which it blits safely, and only the other triangles as triangles.
    bool software_ = false;
    std::string spritesDir_;
    Letterbox box_;
    FrameCamera cam_;
    SDL_Rect designRect_{};
    // A texture by cache key, made or not yet; for SVG pictures with the widest output width it
    // was drawn at in the last frame that drew it and in the one before, which tell a zoom.
    struct Made {
        SDL_Texture* tex = nullptr;
        bool made = false;  // tex is the picture (null when it could not be made)
        float need = 0, lastNeed = 0;
        unsigned frame = 0, lastFrame = 0;  // Draw calls when drawn
        bool foreseen = false;              // made from a list and not drawn yet (foreseen_)
    };
    std::unordered_map<std::string, Made> textures_;
    std::vector<std::pair<const std::string, Made>*> drawnNow_;  // SVG ones this frame draws
    // Draw calls so far, from 1: a Made's frame 0 (never drawn) is no frame's last one.
    unsigned frame_ = 1;
    std::set<std::string> failed_;
    GlyphCache glyphs_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    int itemsDrawn_ = 0;
    int svgRasterised_ = 0;
    double svgMs_ = 0;
    int svgAhead_ = 0;
    double svgAheadMs_ = 0;
    int itemsHidden_ = 0;
    int skyRows_ = 0;
    bool leaveOutHidden_ = true;
    std::unique_ptr<Ahead> ahead_;
    std::set<std::string> aheadFailed_;  // pictures a worker could not rasterise
    std::unordered_map<SDL_Texture*, OpaqueRect> opaque_;
    Coverage coverage_;
    std::vector<char> hidden_;        // per sorted item of the frame being drawn
    std::vector<Placed> placed_;      // the same
    std::vector<SDL_FPoint> points_;  // their vertices on the output
    unsigned aspectChanges_ = 0;      // times a picture's width over height was learnt or changed
    std::unordered_map<std::string, float> svgAspect_;     // width / height of each SVG source
    std::unordered_map<std::string, float> headerAspect_;  // the same from the files' headers
    // Pictures listed ahead, by cache key, until first drawn: their bytes, and the frame they
    // were last listed in.
    struct Foreseen {
        std::size_t bytes = 0;
        unsigned listed = 0;
    };
    std::unordered_map<std::string, Foreseen> foreseen_;
    // Lets go of pictures listed ahead and not listed again for kForeseenHold frames, least
    // lately listed first, until `bytes` more fit in kForeseenBytes; whether they do.
    bool makeRoomAhead(std::size_t bytes);
    // Stops holding a picture listed ahead (it is drawn, or let go).
    void releaseForeseen(const std::string& cacheKey);
    // The texture of `made` for a drawing: a picture listed ahead is no longer held for it.
    SDL_Texture* drawing(const std::string& cacheKey, Made& made);
    bool isMade(const std::string& cacheKey) const {
        const auto it = textures_.find(cacheKey);
        return it != textures_.end() && it->second.made;
    }
    // Notes the output width `need` an item of this frame draws picture `key` at, held in `bucket`.
    void noteWidth(std::pair<const std::string, Made>& entry, const std::string& key, int bucket, float need);
    std::size_t foreseenBytes_ = 0;
    int foreseenAsked_ = 0;
};

}  // namespace engine::desktop
