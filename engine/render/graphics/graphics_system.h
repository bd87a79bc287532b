#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/ecs/components/animation.h"
#include "core/ecs/components/crop.h"
#include "core/ecs/components/glow.h"
#include "core/ecs/components/graphics_mesh.h"
#include "core/ecs/components/render.h"
#include "core/ecs/components/transform.h"
#include "core/ecs/system.h"
#include "core/math/matrix3x3.h"
#include "core/math/vec3.h"
#include "render/graphics/frame_plan/alpha_tiles.h"
#include "render/graphics/frame_plan/clear_texels.h"
#include "render/graphics/frame_plan/frame_planner.h"
#include "render/graphics/frame_plan/frame_reuse.h"
#include "render/graphics/frame_plan/glitch_runs.h"
#include "render/graphics/frame_plan/kept_layers.h"
#include "render/graphics/frame_plan/pixel_cover.h"
#include "render/graphics/frame_plan/window_damage.h"
#include "render/graphics/graphics_math.h"
#include "render/graphics/image_decode.h"
#include "render/graphics/line_batch.h"
#include "render/graphics/pass_timing.h"
#include "render/graphics/plain_frames.h"
#include "render/graphics/screen_effects.h"
#include "render/graphics/shader.h"

// The renderer: the shader programs, the off-screen picture, the draw pass
// over the layer groups, the screen effects and the line batch. One
// instance for the process; its entity set holds the entities with a
// Transform and a Render. Every operation needs the GL context current on
// the main thread; GL names made here are never deleted at exit (the context
// is gone by then).
class GraphicsSystem : public System {
public:
    static GraphicsSystem& getInstance();

    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;

    // Builds the eight programs and their extra builds (see Program) from
    // resources/shaders/ (relative to the working directory), sizes the
    // camera, sets the projection from the configuration and makes the
    // off-screen frame buffer at the primary monitor's mode size. Without a
    // current context only the camera and the projection are set (and one
    // line is logged). Reads whether frames are plain (see PlainFrames).
    void Init();

    // The draw pass: layer groups in ascending number, then the fade overlay
    // and the advance of the screen-effect ramps. A pass into the off-screen
    // picture that would draw what the picture already holds is left out
    // (the ramps still advance).
    void Update();

    // Plain quad in colour; model is row-major, in world pixels (the camera
    // applies in camera mode).
    void DrawQuad(const GraphicsMesh& mesh, const Matrix3x3& model, const Vec3& colour);
    // Textured draws: model is the final column-major draw matrix
    // (translation in world cells). entity names the Crop, Render and
    // Animation read.
    void DrawTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, unsigned entity);
    void DrawAnimateTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, unsigned entity);
    void DrawEffectTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, float size,
                           const Vec3& colour);
    void DrawEffectAnimateTexQuad(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model,
                                  unsigned entity, float size, const Vec3& colour);

    // Frames that change nothing. Every draw outside the pass and the copy
    // of the picture calls PrepareDraw first: it brings the target up to
    // date for the draw, so it may draw itself (the copy left out earlier in
    // the frame, the tiles a clipped frame has not drawn yet). FinishFrame
    // ends the frame (it draws what the frame still owes: the multiply by
    // alpha of a pass straight into the window) and tells whether the
    // buffers must be swapped; InvalidateFrames forgets what the picture and
    // the window show (a texture made or deleted, the window uncovered).
    void PrepareDraw();
    // PrepareDraw for a draw inside the clip-space box lo..hi (the text).
    void PrepareDrawWithin(const glm::vec2& lo, const glm::vec2& hi);
    bool FinishFrame();
    // The frame FinishFrame asked for was presented; whether the window's
    // back buffer still holds it (the next frame may then start from it).
    void Presented(bool backBufferKept);
    void InvalidateFrames();

    // Screen effects.
    // Copies the off-screen picture to the bound frame buffer through the
    // mosaic program, once a frame; left out when the window already shows
    // this copy (and when the pass went straight into the window).
    void CopyPictureToWindow();
    ScreenEffects& Effects() { return mEffects; }

    // Geometry.
    // A new texture from an image file, or 0 (one line on stderr).
    unsigned LoadTexture(const std::string& path);
    // A new texture from decoded pixels, or 0 when the image is empty or
    // there is no context (one line on stderr).
    unsigned CreateTexture(const ImageDecode::Image& image);
    // Forgets what is known of a texture about to be deleted (its name may
    // be given to a new texture).
    void ForgetTexture(unsigned texture);
    void DrawLine(const GraphicsLineSegment& segment);
    void DrawInstancedBox();
    const LineBatch& Lines() const { return mLines; }
    // Pixels of a width x height screen to world cells (configured aspect
    // and cellHeight).
    static glm::vec3 ScreenToWorld(float x, float y, int width, int height);
    // The draw matrix for a row-major model in world pixels.
    static glm::mat3 ToDrawMatrix(const Matrix3x3& m);

    // Off-screen picture and full screen.
    void FullScreenMode();
    void BindBuffer() const;
    void UnbindBuffer() const;
    unsigned GetBuffer() const { return mFrameBuffer; }
    unsigned GetFrameTexture() const { return mFrameTexture; }
    int PictureWidth() const { return mPictureWidth; }
    int PictureHeight() const { return mPictureHeight; }

    void SetCameraMode(bool on) { mCameraMode = on; }
    bool CameraMode() const { return mCameraMode; }
    const glm::mat3& Projection() const { return mProjection; }
    // The programs, in start-up order: main, effect, grid, crop, fade,
    // glitch, radial, mosaic (nullptr before Init); "sprite" is the main
    // program's textured-only build, "glitchCells" the glitch program's
    // build that works out the pattern once per cell, "texelCopy" the fade
    // program's build that copies a picture texel for pixel.
    Shader* Program(const std::string& name);

private:
    GraphicsSystem() = default;

    // What a sprite's draws read of its entity, looked up once: for the
    // pass, once a frame when the pass is collected. The Render and the
    // Transform are there for every entity of the pass; alpha is the
    // Render's, 1 without one.
    struct SpriteComponents {
        const Render* render = nullptr;
        const Transform* transform = nullptr;
        const Crop* crop = nullptr;
        const Animation* animation = nullptr;
        const Glow* glow = nullptr;
        float alpha = 1.0f;
        bool glowing() const { return glow && glow->mIsOn; }
    };
    static SpriteComponents componentsOf(unsigned entity);

    // The layer group drawn outside the camera, over everything else.
    static constexpr unsigned kUiGroup = 3;
    // One step of the pass: an entity's draw, an overlay, the camera turned
    // off for a UI entity, or the end of a group (entity holds the group).
    // A sprite keeps the camera mode it is drawn in.
    struct PassItem {
        using Kind = FramePlan::Item::Kind;
        static constexpr Kind Sprite = FramePlan::Item::Sprite;
        static constexpr Kind Fade = FramePlan::Item::Fade;
        static constexpr Kind Glitch = FramePlan::Item::Glitch;
        static constexpr Kind CameraOff = FramePlan::Item::CameraOff;
        static constexpr Kind GroupEnd = FramePlan::Item::GroupEnd;
        Kind kind;
        unsigned entity;
        bool cameraMode = false;
        // Set when planned: the sprite's cover is a see-through picture's
        // box of full texels, drawn there without blending.
        bool boxCover = false;
        // A sprite's components.
        SpriteComponents sprite{};
    };
    // Fills mPassItems and mPassKey from the layer groups.
    void collectPass();
    // Where the sprite of item i lands in the window (its draw matrix set);
    // covered is left empty unless it is an opaque picture drawn without
    // blending, or the box of full texels of a see-through one (the item's
    // boxCover then set, and its mPassFills box where its pixels are the
    // picture's plain colour).
    PixelCover::Cover coverOfSprite(std::size_t i);
    struct OpaqueBox;
    // The pixels a rectangle mesh surely covers with the texels of box b of
    // the picture.
    PixelCover::Box boxCover(const std::vector<Vertex>& vertices, const ImageDecode::Image::Box& b,
                             const OpaqueBox& opaque, const glm::mat3& clip) const;
    // The box cleared to a colour, through the scissor (a picture's plain
    // inside: the very pixels its draw gives, at the cost of a clear).
    void fillIn(const PixelCover::Box& box, const std::array<float, 4>& colour);
    // For a pass that is drawn: each sprite's draw matrix (mPassDraws), each
    // item as the planner sees it, its cover worked out (mPlanItems), and
    // where later opaque pictures hide the sprites (mHoles, planned).
    void planHoles();
    // The sprite of item i, left out where a later opaque picture paints,
    // and drawn only within the clip's boxes when one is given.
    void drawAroundHole(std::size_t i, const std::vector<PixelCover::Box>* clip = nullptr);
    static void putSprite(FrameReuse::Key& key, unsigned e, const SpriteComponents& sprite, bool cameraMode);
    void copyKey(FrameReuse::Key& key) const;
    bool pictureBound() const;
    // The pass's viewport as a box of pixels.
    PixelCover::Box viewportBox() const {
        return {mPassViewport[0], mPassViewport[1], mPassViewport[0] + mPassViewport[2],
                mPassViewport[1] + mPassViewport[3]};
    }
    // The mosaic copy of the picture into the bound frame buffer.
    void copyPicture();
    void catchUpCopy();

    // The glitch overlay's grid, kept to a size a texture can take, and its
    // cells texture, drawn again when the pattern's step or the grid changed.
    static constexpr int kLargestGlitchGrid = 2048;
    int glitchGrid() const;
    void updateGlitchCells();
    // The overlay in three steps, so that the pass reads the cells back
    // before it draws anything: the pattern's clock, the cells and their
    // runs, the draw over the runs.
    void advanceGlitchClock();
    void prepareGlitch();
    // Within the clip's boxes when one is given.
    void drawGlitch(const std::vector<PixelCover::Box>* clip = nullptr);
    // Whether the overlay draws anything.
    bool glitchShows() const;
    // The runs' triangles (less mHoles.glitch) and their corners.
    void placeGlitchRuns();

    // The benchmark breakdown (mTiming set): timePart starts timing the
    // named part (a part already running under that name goes on; another
    // one is waited for with glFinish and ended first), endTimedPart waits
    // for the GL and ends the running part. Each wait has a cost of its own, so runs of
    // small sprites are timed together.
    void timePart(const std::string& name);
    void endTimedPart();
    // The name a sprite's time goes under: its own for a large one.
    std::string timedPartOf(std::size_t item) const;
    void endTimedFrame();

    // The pass drawn straight into the window when the copy would pass the
    // picture through (graphics_direct.cpp): whether the window holds pixels
    // as the picture does (once per context), whether this pass may be
    // drawn so, the switch to the window, the soft-alpha tiles of a sprite,
    // and the multiply by alpha that stands for the copy.
    void checkWindowFormat();
    bool directPassPossible() const;
    void startDirectPass();
    void markSoftSprite(std::size_t item);
    // The pixels the draws of sprite item may touch, its glow outline's
    // included (an empty box when it draws nothing).
    PixelCover::Box reachOf(std::size_t item) const;
    void finishDirectPass();
    // Colour and alpha times alpha over the tiles, what the copy writes.
    void multiplyAlpha(const AlphaTiles& tiles);

    // Frames drawn from the last presented one (graphics_damage.cpp): the
    // draws of the pass told to mDamage with their keys before any is drawn
    // (kept: how many the kept picture stands for); the boxes a clipped
    // frame's pass draws within (nullptr when it draws whole); and the boxes
    // of tiles a clipped frame takes in after its pass, drawn as the frame
    // has them so far.
    WindowDamage::Redraw planDamage(std::size_t kept);
    const std::vector<PixelCover::Box>* damageClip() const;
    void catchUp(const std::vector<PixelCover::Box>& boxes);

    // The still leading run of the pass kept in a picture of its own
    // (graphics_kept.cpp): the pass's start from it, drawn again when needed
    // and copied to the target; the number of items it stands for (0 when
    // not used).
    std::size_t drawKeptLayers();
    // The kept picture copied to the target over the boxes: a blit per box
    // for the whole target (less the holes) or a few boxes, else one
    // texel-for-pixel draw over them all.
    void copyKept(const std::vector<PixelCover::Box>& boxes, unsigned target, bool whole);
    // The same over the boxes, less where later opaque pictures paint.
    void copyKeptOver(const std::vector<PixelCover::Box>& over, unsigned target);
    // Forgets what the off-screen picture, the window and the kept picture hold.
    void forgetPictures();

    void makeGeometryCaches();
    // The mesh into the draw's vertex buffer (left out when it holds it
    // already), and the line batch's points into its buffer.
    void SetupMeshVertexArray(const GraphicsMesh& mesh);
    void SetupLineVertexArray(std::vector<glm::vec2> points);
    // The fade overlay at its alpha (nothing drawn while it is clear).
    void DrawFadeOverlay();
    // A vertex array of two-float points (attribute 0) and its buffer,
    // filled with bytes of points when given; and a buffer's points replaced.
    static void makePointArray(unsigned& array, unsigned& buffer, const float* points = nullptr,
                               std::size_t bytes = 0);
    static void uploadPoints(unsigned buffer, const std::vector<float>& points);
    void beginPass();
    void endPass();
    // The draw matrix of a model (row-major, world pixels), through the
    // camera in camera mode, and that of an entity's Transform.
    static glm::mat3 drawMatrixOf(const Matrix3x3& model, bool cameraMode);
    static glm::mat3 spriteDrawMatrix(const Transform& transform, bool cameraMode);
    void drawEntity(const SpriteComponents& sprite, const glm::mat3& draw);
    // A sprite that blends to exactly what is under it, left out by the
    // draw: no crop, and alpha 0 or a frame whose texels are all clear.
    bool blendsNothing(const SpriteComponents& sprite) const;
    // glIsTexture, asked once per change of texture within the pass.
    bool isTexture(unsigned texture);
    void useProgram(const Shader& program);
    // The untimed bodies of the draws (the pass is timed as a whole).
    void drawQuad(const GraphicsMesh& mesh, const glm::mat3& draw, const Vec3& colour);
    void drawSprite(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, const SpriteComponents& components,
                    bool animated);
    void drawOutline(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, bool animated,
                     const Animation* animation, float size, const Vec3& colour);
    // A textured draw: startTextured uploads the mesh, uses the program and
    // sets the model and projection; the caller sets the program's own
    // uniforms; finishTextured sets "useTexture", blends, binds the texture
    // and draws.
    void startTextured(const Shader& program, const GraphicsMesh& mesh, const glm::mat3& model);
    void finishTextured(const Shader& program, unsigned texture, const GraphicsMesh& mesh, int useTexture,
                        bool blend = true);
    // Blending on or off; inside the pass only a change reaches GL.
    void setBlending(bool on);
    void drawMesh(const GraphicsMesh& mesh);

    std::unique_ptr<Shader> mMain;
    // The main program's textured-only build: the sprites without a Crop.
    std::unique_ptr<Shader> mSprite;
    std::unique_ptr<Shader> mEffect;
    std::unique_ptr<Shader> mCrop;
    std::unique_ptr<Shader> mFade;
    // The fade program's build that copies a picture texel for pixel.
    std::unique_ptr<Shader> mTexelCopy;
    std::unique_ptr<Shader> mGlitch;
    std::unique_ptr<Shader> mRadial;
    // The glitch pattern's build that works out one texel per cell.
    std::unique_ptr<Shader> mGlitchCells;
    std::unique_ptr<Shader> mMosaic;
    std::unique_ptr<Shader> mGrid;

    // Vertex array and buffer of the draw in progress.
    unsigned mVertexArray = 0;
    unsigned mVertexBuffer = 0;
    // The vertices last written to mVertexBuffer, so the same mesh drawn
    // again is not uploaded again.
    std::vector<Vertex> mUploaded;
    // Line batch arrays and the three full-screen quads (fade, glitch,
    // mosaic), made once per context.
    unsigned mLineArray = 0;
    unsigned mLineBuffer = 0;
    unsigned mFadeArray = 0;
    unsigned mGlitchArray = 0;
    unsigned mMosaicArray = 0;

    // The glitch cells: their texture and frame buffer, the grid size and
    // the pattern time they were drawn for, and the pattern time to show
    // (moved on at most ten times a second).
    unsigned mGlitchCellsTexture = 0;
    unsigned mGlitchCellsFrame = 0;
    int mGlitchCellsSize = 0;
    float mGlitchCellsTime = 0.0f;
    bool mGlitchCellsValid = false;
    float mGlitchTime = 0.0f;
    // Seconds since the pattern time last moved on.
    double mGlitchClock = 0.0;
    // The cells as read back, their lit runs, and the triangles over the
    // runs less the holes later opaque pictures of the pass paint over
    // (placed again when the runs, the holes or the viewport change).
    std::vector<float> mGlitchCellsRead;
    std::vector<GlitchRuns::Run> mGlitchRuns;
    bool mGlitchRunsPlaced = false;
    std::vector<PixelCover::Box> mGlitchHolesPlaced;
    std::array<int, 4> mGlitchViewportPlaced{};
    unsigned mGlitchRunArray = 0;
    unsigned mGlitchRunBuffer = 0;

    unsigned mFrameBuffer = 0;
    unsigned mFrameTexture = 0;
    int mPictureWidth = 0;
    int mPictureHeight = 0;

    bool mCameraMode = false;
    // Inside Update: the textured draws leave their texture bound, and the
    // program, texture and blending already set are not set again.
    bool mInPass = false;
    unsigned mPassProgram = 0;
    unsigned mPassTexture = 0;
    // Blending as last set in the pass. An opaque sprite turns it off; the
    // pass ends with it on, as every draw outside the pass expects.
    enum class Blend { Unknown, Off, On };
    Blend mPassBlend = Blend::Unknown;
    // The textures made from pictures with no see-through pixel: drawn at
    // full alpha, blending them would give the very same pixels.
    std::unordered_set<unsigned> mOpaqueTextures;
    // The textures whose every pixel is either full or clear.
    std::unordered_set<unsigned> mSharpTextures;
    // Where the see-through textures' texels are all clear.
    std::unordered_map<unsigned, ClearTexels> mClearTexels;
    // The see-through textures with a box of full texels, and their sizes.
    struct OpaqueBox {
        ImageDecode::Image::Box box;
        int width = 0;
        int height = 0;
        // The box of the picture's plain inside, if any, and its colour.
        ImageDecode::Image::Box colourBox;
        std::array<float, 4> colour{};
    };
    std::unordered_map<unsigned, OpaqueBox> mOpaqueBoxes;
    // Set while a sprite is drawn inside its box of full texels only.
    bool mFullTexels = false;
    // The texture last asked about in the pass and the answer.
    unsigned mCheckedTexture = 0;
    bool mCheckedValid = false;
    glm::mat3 mProjection{0.0f};
    // What the pass draws and its key, rebuilt every pass (kept to reuse
    // their storage), the copy's key, and whether Update is running.
    std::vector<PassItem> mPassItems;
    std::vector<glm::mat3> mPassDraws;
    std::vector<FramePlan::Item> mPlanItems;
    std::vector<PixelCover::Box> mPassFills;
    FramePlan::Holes mHoles;
    // Where each item's share of mPassKey ends.
    std::vector<std::size_t> mPassKeyEnds;
    // The kept picture: its planner, the run it is planned on (the pass key
    // with each sprite's drawn boxes after its share, so that a later opaque
    // picture moving counts as a change; the items it may end after), and
    // its frame buffer and size.
    KeptLayers mKept;
    FramePlan::KeptRun mKeptRun;
    unsigned mKeptFrame = 0;
    unsigned mKeptTexture = 0;
    unsigned mKeptDepth = 0;
    int mKeptWidth = 0;
    int mKeptHeight = 0;
    // Raised whenever the kept picture is drawn or forgotten.
    std::uint64_t mKeptDrawing = 0;
    // The tiles the draws after the kept copy changed, this frame's and the
    // last presented one's; the number of items the kept copy stands for in
    // this frame; and whether a draw is made for a clipped frame's tiles.
    WindowDamage mDamage;
    // The draws told to mDamage this frame (kept to reuse their storage).
    std::vector<FramePlan::Draw> mDamageDraws;
    std::size_t mKeptItems = 0;
    bool mCatchingUp = false;
    std::array<int, 4> mPassViewport{};
    FrameReuse::Key mPassKey;
    FrameReuse::Key mCopyKey;
    FrameReuse mReuse;
    bool mDrawingPass = false;
    // The pass straight into the window: whether the window's pixels are
    // the picture's kind, whether this frame's pass went there, the key of
    // the last one that did with nothing else drawn in its frame (the same
    // pass again then goes into the picture, so that the frames after it can
    // be left out; a frame that draws more, the text of a level, makes the
    // picture change every frame anyway), the tiles its soft-alpha draws
    // touched and the triangles over them.
    bool mWindowLikePicture = false;
    bool mDirect = false;
    FrameReuse::Key mLastDirectKey;
    AlphaTiles mSoftAlpha;
    // The multiply over mSoftAlpha made this frame.
    bool mSoftAlphaDone = false;
    unsigned mSoftArray = 0;
    unsigned mSoftBuffer = 0;
    unsigned mKeptCopyArray = 0;
    unsigned mKeptCopyBuffer = 0;
    // The glitch overlay's runs in clip space, lower left and upper right
    // corners, worked out when the runs change.
    std::vector<std::pair<glm::vec2, glm::vec2>> mGlitchRunBounds;
    // The runs' triangles, and whether they are what the buffer holds (a
    // clipped frame's draw puts its own cut of them there).
    std::vector<float> mGlitchRunTriangles;
    bool mGlitchRunsUploaded = false;
    LineBatch mLines;
    ScreenEffects mEffects;
    std::unique_ptr<PassTiming> mTiming;
    // Every frame drawn whole (PlainFrames), read by Init: the pass and the
    // copy are never left out, nothing is kept or drawn straight into the
    // window.
    bool mPlainFrames = false;
    std::chrono::steady_clock::time_point mTimedPartStart;
    std::string mTimedPartName;
    bool mTimedPartOpen = false;
};
