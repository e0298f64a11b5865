// Meshes on SDL's software renderer: rectangles are found and drawn as texture copies.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/SoftwareQuads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/desktop/FrameDrawer.h"

namespace {
using engine::desktop::MeshRun;
using engine::desktop::SplitIntoRects;

// The one grey value fills all three colour channels and alpha is always 255, so vertices made
// with the default differ only in position and texture coordinates. A case that needs unequal
// corners changes one afterwards.
SDL_Vertex V(float x, float y, float u, float v, Uint8 grey = 255) {
    return SDL_Vertex{{x, y}, {grey, grey, grey, 255}, {u, v}};
}

// A quad as the sprite builder writes it: bottom-left, top-left, top-right, bottom-right.
void Quad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, SDL_FRect r, float u0, float v0, float u1,
          float v1) {
    // Taken before the corners are pushed, so a quad appended to a shared list points at its own
    // four vertices. With 4 vertices already there the indices become 4, 5, 6, 4, 6, 7: two
    // triangles sharing the diagonal from bottom-left to top-right.
    const int b = static_cast<int>(v.size());
    v.push_back(V(r.x, r.y + r.h, u0, v1));
    v.push_back(V(r.x, r.y, u0, v0));
    v.push_back(V(r.x + r.w, r.y, u1, v0));
    v.push_back(V(r.x + r.w, r.y + r.h, u1, v1));
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

// Writes the runs as one string that a case can compare: "R" for a rectangle, "T" and the number
// of triangles for the rest. A run's count is in indices, so 6 of them outside a rectangle read
// "T2".
std::string Runs(const std::vector<MeshRun>& runs) {
    std::string s;
    for (const MeshRun& r : runs) s += r.rect ? "R" : "T" + std::to_string(r.count / 3);
    return s;
}

TEST(SoftwareQuads, RectanglesAreFoundInTheirOrderAndEverythingElseStaysTriangles) {
    {  // a nine-slice panel: nine rectangles, the texture's thirds on them
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        const float xs[] = {0, 16.667f, 703.333f, 720}, ys[] = {0, 16.667f, 1263.333f, 1280};
        const float uv[] = {0, 0.25f, 0.75f, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Quad(v, idx, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, uv[i], uv[j], uv[i + 1],
                     uv[j + 1]);
        const auto runs = SplitIntoRects(v, idx);
        EXPECT_EQ(Runs(runs), "RRRRRRRRR");
        // The quads are added row by row, so run 4 is i = 1, j = 1, the stretched middle slice.
        const MeshRun& centre = runs[4];
        EXPECT_FLOAT_EQ(centre.r.dst.x, 16.667f);
        EXPECT_FLOAT_EQ(centre.r.dst.h, 1263.333f - 16.667f);
        EXPECT_FLOAT_EQ(centre.r.u0, 0.25f);
        EXPECT_FLOAT_EQ(centre.r.v1, 0.75f);
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // On a 1024 texel texture the middle slice starts at 0.25 * 1024 = 256 and spans (0.75 -
        // 0.25) * 1024 = 512.
        const SDL_Rect src = engine::desktop::SourceRect(centre.r, 1024, 1024, &flip);
        EXPECT_EQ(src.x, 256);
        EXPECT_EQ(src.w, 512);
        EXPECT_EQ(flip, SDL_FLIP_NONE);
    }
    struct Case {
        const char* name;
        const char* runs;
        void (*make)(std::vector<SDL_Vertex>&, std::vector<int>&);
    } cases[] = {
        {"a mirrored sprite", "R",
         [](std::vector<SDL_Vertex>& v, std::vector<int>& i) {
             // u runs from 1 down to 0 while the corners stay upright, so a flipped copy can still
             // draw it and it counts as a rectangle.
             Quad(v, i, {10, 10, 50, 80}, 1, 0, 0, 1);
         }},
        {"a turned sprite", "T2",
         [](std::vector<SDL_Vertex>& v, std::vector<int>& i) {
             // The corners lie on the middles of the sides of a 100 x 100 box, so no edge is level
             // or upright and a copy into an upright rectangle would cover the wrong pixels.
             v = {V(50, 0, 0, 1), V(0, 50, 0, 0), V(50, 100, 1, 0), V(100, 50, 1, 1)};
             i = {0, 1, 2, 0, 2, 3};
         }},
        {"corners of different colours", "T2",
         [](std::vector<SDL_Vertex>& v, std::vector<int>& i) {
             Quad(v, i, {0, 0, 40, 40}, 0, 0, 1, 1);
             // Vertex 2 is the top-right corner. Its lower alpha makes a gradient across the quad,
             // while a texture copy has one colour and alpha for its whole area.
             v[2].color.a = 128;
         }},
        {"two triangles on one half", "T2",
         [](std::vector<SDL_Vertex>& v, std::vector<int>& i) {
             Quad(v, i, {0, 0, 40, 40}, 0, 0, 1, 1);
             // The count of six indices still fits a quad, but both triangles are the upper-left
             // half. Vertex 3 is never used, and a rectangle here would also paint the lower-right
             // half.
             i = {0, 1, 2, 0, 1, 2};
         }},
        {"a texture turned on a straight rectangle", "T2",
         [](std::vector<SDL_Vertex>& v, std::vector<int>& i) {
             Quad(v, i, {0, 0, 40, 40}, 0, 0, 1, 1);
             // Both top corners now read (0, 0) and both bottom corners (1, 1), so u changes down
             // the rectangle instead of across it. No source rectangle with a flip can express
             // that.
             v[0].tex_coord = {1, 1}, v[2].tex_coord = {0, 0};
         }},
        {"a rectangle, a lone triangle, a rectangle", "RT1R",
         [](std::vector<SDL_Vertex>& v, std::vector<int>& i) {
             Quad(v, i, {0, 0, 40, 40}, 0, 0, 1, 1);
             v.push_back(V(100, 100, 0, 0));
             // Joins the first quad's left edge to the new vertex 4. These three indices make the
             // second quad start at index 9, so it is found only if the search does not step in
             // sixes.
             i.insert(i.end(), {0, 1, static_cast<int>(v.size()) - 1});
             Quad(v, i, {50, 0, 40, 40}, 0, 0, 1, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        c.make(v, idx);
        const auto runs = SplitIntoRects(v, idx);
        EXPECT_EQ(Runs(runs), c.runs);
        // The runs must account for each index once: 6 + 3 + 6 = 15 in the last case. A lost or
        // repeated triangle would change the sum.
        std::size_t covered = 0;
        for (const MeshRun& r : runs) covered += r.count;
        EXPECT_EQ(covered, idx.size());
    }
    // A mirrored texture rectangle reads the same texels, flipped; one thinner than a texel
    // still reads one inside the texture.
    engine::desktop::TexturedRect mirrored;
    mirrored.u0 = 1, mirrored.u1 = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect src = engine::desktop::SourceRect(mirrored, 64, 32, &flip);
    EXPECT_EQ(flip, SDL_FLIP_HORIZONTAL);
    EXPECT_EQ(src.x, 0);
    EXPECT_EQ(src.w, 64);
    engine::desktop::TexturedRect edge;
    // Taken literally this is column 64 with no width, just past the last column of a 64 texel
    // texture, hence the expected 63 and 1.
    edge.u0 = edge.u1 = 1;
    src = engine::desktop::SourceRect(edge, 64, 32, &flip);
    EXPECT_EQ(src.x, 63);
    EXPECT_EQ(src.w, 1);
}

// A tinted nine-slice panel over a 720 x 1280 screen, as the station window draws it: SDL's
// software triangles read outside its texture and crashed the headless screenshot.
TEST(SoftwareQuads, ATintedPanelOverTheScreenDrawsOnTheSoftwareRenderer) {
    constexpr int W = 720, H = 1280;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    engine::DrawList frame;
    frame.camera.valid = true;
    frame.camera.screenWidth = W, frame.camera.screenHeight = H;
    const engine::Color tint{241 / 255.0f, 250 / 255.0f, 238 / 255.0f, 1};
    // The nine slices as the panel builder lays them, in design pixels (y up).
    engine::DrawItem panel = engine::DrawList::ScreenRect({0, 0, W, H}, "ui/panel.svg", tint);
    // Only the item's own geometry is dropped; its picture and other settings stay for the nine
    // slices that replace it.
    panel.vertices.clear();
    panel.indices.clear();
    const float xs[] = {0, 16.667f, W - 16.667f, W}, ys[] = {0, 16.667f, H - 16.667f, H};
    const float uv[] = {0, 0.25f, 0.75f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const auto b = static_cast<std::uint32_t>(panel.vertices.size());
            // ys counts down from the top, while positions have y up, so only the position is
            // turned over: iy = 0 gives y = 1280 with v = 0.
            auto corner = [&](int ix, int iy) {
                engine::DrawVertex v;
                v.pos = {xs[ix], H - ys[iy]};
                v.uv = {uv[ix], uv[iy]};
                v.color = tint;
                panel.vertices.push_back(v);
            };
            corner(i, j + 1), corner(i, j), corner(i + 1, j), corner(i + 1, j + 1);
            panel.indices.insert(panel.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    frame.Add(panel);
    int rasterised = 0;
    {
        // The inner block ends the drawer before the renderer it draws with is destroyed, so its
        // count is copied out first.
        engine::desktop::FrameDrawer drawer(r, std::string(RIVERTOW_DATA_DIR) + "/sprites", "");
        drawer.Draw(frame);
        // SDL may hold draw commands back in a batch; the flush makes them reach the surface
        // before its pixels are read.
        SDL_RenderFlush(r);
        rasterised = drawer.svgRasterised();
    }
    // Rows are stepped by pitch, which may be more than W * 4. RGBA32 keeps the bytes in the order
    // r, g, b, a on either endianness, and they are copied before the surface is freed.
    const auto* mid = static_cast<const Uint8*>(target->pixels) + (H / 2) * target->pitch + (W / 2) * 4;
    const SDL_Color centre{mid[0], mid[1], mid[2], mid[3]};
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    // The skip returns from the test, so it stands after the renderer and surface are released.
    if (rasterised == 0) GTEST_SKIP() << "built without SVG pictures";
    // The panel's light fill, tinted: not the black of an empty frame.
    EXPECT_GT(centre.r + centre.g + centre.b, 3 * 150);
}

}  // namespace
#endif
