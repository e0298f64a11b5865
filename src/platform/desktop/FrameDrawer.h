#pragma once
// Draws a recorded frame (DrawList) with an SDL renderer: the design frame is letterboxed
// into the output, world items go through the frame's camera, meshes and sprites are drawn
// with SDL_RenderGeometry, texts with SDL2_ttf (DejaVu Sans) from a glyph-texture cache.
// Pictures drawn from SVG sources are rasterised (SDL2_image) at the size they take on the
// output, rounded up to a power of two so that a zoom does not rasterise on every frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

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
    const Letterbox& letterbox() const { return box_; }
    // Counters of the last Draw (for logs and tests).
    int itemsDrawn() const { return itemsDrawn_; }
    // Rasterisations of SVG sources so far.
    int svgRasterised() const { return svgRasterised_; }
    // The time those took, in milliseconds.
    double svgRasterisingMs() const { return svgMs_; }
    // The width an SVG source is rasterised at to cover `needPx` output pixels.
    static int SvgBucket(float needPx);

  private:
    struct Glyph {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0, minx = 0, maxy = 0, advance = 0;
    };
    // The texture of an image file; SVG sources are rasterised about `needPx` wide.
    SDL_Texture* texture(const std::string& key, float needPx = 0);
    SDL_Texture* loadSvg(const std::string& path, int width);
    SDL_Texture* makeDisc();
    // The output width the whole image of a mesh item would take, from its vertices on the
    // output.
    float outputWidthOf(const DrawItem& item, const SDL_Vertex* out) const;
    // Rasterises the SVG pictures a frame needs and lacks on worker threads, so that a scene's
    // first frame does not rasterise them one after another.
    void rasteriseAhead(const std::vector<const DrawItem*>& items, const FrameCamera& cam);
    TTF_Font* font(int px);
    const Glyph* glyph(int px, std::uint32_t cp);
    void drawMesh(const DrawItem& item, const FrameCamera& cam);
    void drawText(const DrawItem& item, const FrameCamera& cam);
    void setClip(const DrawItem& item);

    SDL_Renderer* r_;
    std::string spritesDir_, fontPath_;
    Letterbox box_;
    FrameCamera cam_;
    SDL_Rect designRect_{};
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::set<std::string> failed_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    bool fontFailed_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    int itemsDrawn_ = 0;
    int svgRasterised_ = 0;
    double svgMs_ = 0;
    std::unordered_map<std::string, float> svgAspect_;  // width / height of each SVG source
};

}  // namespace engine::desktop
