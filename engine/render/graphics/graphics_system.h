#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/ecs/components/graphics_mesh.h"
#include "core/ecs/components/transform.h"
#include "core/ecs/system.h"
#include "core/math/matrix3x3.h"
#include "core/math/vec3.h"
#include "render/graphics/frame_savings.h"
#include "render/graphics/graphics_math.h"
#include "render/graphics/graphics_state.h"
#include "render/graphics/image_decode.h"
#include "render/graphics/line_batch.h"
#include "render/graphics/pass_timing.h"
#include "render/graphics/screen_effects.h"
#include "render/graphics/shader.h"

// The renderer: the shader programs, the off-screen picture, the draw pass
// over the layer groups, the screen effects and the line batch. One
// instance for the process; its entity set holds the entities with a
// Transform and a Render. Every operation needs the GL context current on
// the main thread; GL names made here are never deleted at exit (the context
// is gone by then).
class GraphicsSystem final : public System, private FrameSavings::Draws {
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
    GraphicsSystem() : mSavings(*this, mPlan, mEffects) {}

    static SpriteComponents componentsOf(unsigned entity);

    // The layer group drawn outside the camera, over everything else.
    static constexpr unsigned kUiGroup = 3;
    // The pass (graphics_pass.cpp): its items and key collected from the
    // layer groups; for a pass that is drawn, its plan (mPlan); each sprite
    // drawn less where a later opaque picture paints, and only within the
    // clip's boxes when one is given.
    void collectPass();
    static void putSprite(FrameReuse::Key& key, unsigned e, const SpriteComponents& sprite, bool cameraMode);
    void planHoles();
    // Where the sprite of item i lands in the window; covered is left empty
    // unless it is an opaque picture drawn without blending, or the box of
    // full texels of a see-through one (its boxCovers then set, and its
    // fills box where its pixels are the picture's plain colour).
    PixelCover::Cover coverOfSprite(std::size_t i);
    // The pixels a rectangle mesh surely covers with the texels of box b.
    PixelCover::Box boxCover(const std::vector<Vertex>& vertices, const ImageDecode::Image::Box& b,
                             const TextureFacts::OpaqueBox& opaque, const glm::mat3& clip) const;
    // The box cleared to a colour, through the scissor (a picture's plain
    // inside: the very pixels its draw gives, at the cost of a clear).
    void fillIn(const PixelCover::Box& box, const std::array<float, 4>& colour);
    void drawAroundHole(std::size_t i, const std::vector<PixelCover::Box>* clip = nullptr);

    // The primitives the frame savings draw through (FrameSavings::Draws).
    bool pictureBound() const override;
    PixelCover::Box picture() const override { return {0, 0, mPictureWidth, mPictureHeight}; }
    void drawItem(std::size_t item, const std::vector<PixelCover::Box>* clip, bool catchingUp) override;
    GlitchShown glitchRuns() override;
    PixelCover::Box reachOf(std::size_t item) const override;
    SpriteAlpha alphaOf(std::size_t item) const override;
    void copyPicture() override;
    void setBlending(bool on) override;
    void useProgram(const Shader& program) override;
    void bindTexture(unsigned texture) override;
    // timePart starts timing the named part (one already running under that
    // name goes on; another is waited for with glFinish and ended first).
    // Each wait has a cost of its own, so runs of small sprites are timed
    // together under one name.
    void timePart(const std::string& name) override;
    void timeSprite(std::size_t item) override;
    // Waits for the GL and ends the running part.
    void endTimedPart();
    std::string timedPartOf(std::size_t item) const;
    void endTimedFrame();

    // The glitch overlay (graphics_effects.cpp): its grid, kept to a size a
    // texture can take; its cells texture, drawn again when the pattern's
    // step or the grid changed. The cells are read back before the pass
    // draws anything (the clock, the cells and their runs), then the
    // overlay is drawn over the runs less the holes of later opaque
    // pictures, within the clip's boxes when given (catchingUp: for a
    // clipped frame's tiles).
    static constexpr int kLargestGlitchGrid = 2048;
    int glitchGrid() const;
    void updateGlitchCells();
    void advanceGlitchClock();
    void prepareGlitch();
    void drawGlitch(const std::vector<PixelCover::Box>* clip, bool catchingUp);
    bool glitchShows() const;
    void placeGlitchRuns();
    // The fade overlay at its alpha (nothing drawn while it is clear).
    void DrawFadeOverlay();

    void makeGeometryCaches();
    // The mesh into the draw's vertex buffer (left out when it holds it
    // already), and the line batch's points into its buffer.
    void SetupMeshVertexArray(const GraphicsMesh& mesh);
    void SetupLineVertexArray(std::vector<glm::vec2> points);
    void beginPass();
    void endPass();
    // The draw matrix of a model (row-major, world pixels), through the
    // camera in camera mode, and that of an entity's Transform.
    static glm::mat3 drawMatrixOf(const Matrix3x3& model, bool cameraMode);
    static glm::mat3 spriteDrawMatrix(const Transform& transform, bool cameraMode);
    // fullTexels: the sprite is drawn within its box of full texels only.
    void drawEntity(const SpriteComponents& sprite, const glm::mat3& draw, bool fullTexels = false);
    // A sprite that blends to exactly what is under it, left out by the
    // draw: no crop, and alpha 0 or a frame whose texels are all clear.
    bool blendsNothing(const SpriteComponents& sprite) const;
    // glIsTexture, asked once per change of texture within the pass.
    bool isTexture(unsigned texture);
    // The untimed bodies of the draws (the pass is timed as a whole).
    void drawQuad(const GraphicsMesh& mesh, const glm::mat3& draw, const Vec3& colour);
    void drawSprite(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, const SpriteComponents& components,
                    bool animated, bool fullTexels = false);
    void drawOutline(unsigned texture, const GraphicsMesh& mesh, const glm::mat3& model, bool animated,
                     const Animation* animation, float size, const Vec3& colour);
    // A textured draw: startTextured uploads the mesh, uses the program and
    // sets the model and projection; the caller sets the program's own
    // uniforms; finishTextured sets "useTexture", blends, binds the texture
    // and draws.
    void startTextured(const Shader& program, const GraphicsMesh& mesh, const glm::mat3& model);
    void finishTextured(const Shader& program, unsigned texture, const GraphicsMesh& mesh, int useTexture,
                        bool blend = true);
    void drawMesh(const GraphicsMesh& mesh);

    // The programs (see Program).
    std::unique_ptr<Shader> mMain, mSprite, mEffect, mCrop, mFade, mTexelCopy, mGlitch, mRadial, mGlitchCells,
        mMosaic, mGrid;
    // Vertex array and buffer of the draw in progress, the vertices last
    // written to it (the same mesh again is not uploaded again) and how
    // their texture coordinate follows their position; the line batch's,
    // and the three full-screen quads (fade, glitch, mosaic).
    unsigned mVertexArray = 0;
    unsigned mVertexBuffer = 0;
    std::vector<Vertex> mUploaded;
    glm::mat2 mUploadedTexturePerMesh{0.0f};
    unsigned mLineArray = 0;
    unsigned mLineBuffer = 0;
    unsigned mFadeArray = 0;
    unsigned mGlitchArray = 0;
    unsigned mMosaicArray = 0;

    GlitchState mGlitchState;

    unsigned mFrameBuffer = 0;
    unsigned mFrameTexture = 0;
    int mPictureWidth = 0;
    int mPictureHeight = 0;
    bool mCameraMode = false;
    // Inside Update: the textured draws leave their texture bound, and the
    // program, texture and blending already set are not set again. An
    // opaque sprite turns blending off; the pass ends with it on, as every
    // draw outside the pass expects.
    bool mInPass = false;
    unsigned mPassProgram = 0;
    unsigned mPassTexture = 0;
    enum class Blend { Unknown, Off, On };
    Blend mPassBlend = Blend::Unknown;
    TextureFacts mTextures;
    // The texture last asked about in the pass and the answer.
    unsigned mCheckedTexture = 0;
    bool mCheckedValid = false;
    glm::mat3 mProjection{0.0f};
    // What the pass draws and its plan, rebuilt every pass (kept to reuse
    // their storage).
    std::vector<PassItem> mPassItems;
    PassPlan mPlan;
    LineBatch mLines;
    ScreenEffects mEffects;
    std::unique_ptr<PassTiming> mTiming;
    std::chrono::steady_clock::time_point mTimedPartStart;
    std::string mTimedPartName;
    bool mTimedPartOpen = false;
    // Frames left out, the kept picture, the direct and the clipped frames.
    FrameSavings mSavings;
};
