#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "render/graphics/frame_plan/alpha_tiles.h"
#include "render/graphics/frame_plan/frame_planner.h"
#include "render/graphics/frame_plan/frame_reuse.h"
#include "render/graphics/frame_plan/kept_layers.h"
#include "render/graphics/frame_plan/pixel_cover.h"
#include "render/graphics/frame_plan/window_damage.h"

class ScreenEffects;
class Shader;

// The draw pass as the GraphicsSystem collects and plans it. The key (each
// item's share of it ending at keyEnds) is rebuilt every pass; the rest for
// a pass that is drawn: each item as the planner sees it, each sprite's draw
// matrix, whether its cover is a see-through picture's box of full texels
// (boxCovers) and the box where its pixels are that picture's plain colour
// (fills), where later opaque pictures hide the sprites, the viewport and
// the projection.
struct PassPlan {
    FrameReuse::Key key;
    std::vector<std::size_t> keyEnds;
    std::vector<FramePlan::Item> items;
    std::vector<glm::mat3> draws;
    std::vector<bool> boxCovers;
    std::vector<PixelCover::Box> fills;
    FramePlan::Holes holes;
    std::array<int, 4> viewport{};
    glm::mat3 projection{0.0f};
    PixelCover::Box viewportBox() const {
        return {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    }
};

// The software renderer's frame savings and their GL work: frames left out
// when nothing changed (the pass, the copy of the picture, the swap), the
// kept picture of the still leading layers, the pass drawn straight into the
// window with its multiply by alpha over the soft tiles, and the clip of a
// frame to the tiles that changed with the catch-up of the others. What
// FramePlan decides is asked of it; the draws go through Draws.
class FrameSavings {
public:
    // The draw primitives the savings use, given by the renderer.
    class Draws {
    public:
        // How a sprite's draw leaves the target's alpha.
        using SpriteAlpha = FramePlan::SpriteAlpha;
        // The glitch overlay's runs in clip space (lower left and upper
        // right corners) and what their pixels depend on; runs is nullptr
        // while the overlay draws nothing.
        struct GlitchShown {
            const std::vector<std::pair<glm::vec2, glm::vec2>>* runs = nullptr;
            float time = 0.0f;
            float alpha = 0.0f;
            int grid = 0;
        };
        // Whether the off-screen picture is the draw target, and its pixels.
        virtual bool pictureBound() const = 0;
        virtual PixelCover::Box picture() const = 0;
        // Item of the pass drawn (a sprite or the glitch overlay), within the
        // clip's boxes when given; catchingUp for a clipped frame's tiles.
        virtual void drawItem(std::size_t item, const std::vector<PixelCover::Box>* clip, bool catchingUp) = 0;
        virtual GlitchShown glitchRuns() = 0;
        // The pixels the draws of sprite item may touch, its glow outline's
        // included (an empty box when it draws nothing).
        virtual PixelCover::Box reachOf(std::size_t item) const = 0;
        virtual SpriteAlpha alphaOf(std::size_t item) const = 0;
        // The mosaic copy of the picture into the bound frame buffer.
        virtual void copyPicture() = 0;
        // Blending, the program and the texture on unit 0 as the pass tracks
        // them.
        virtual void setBlending(bool on) = 0;
        virtual void useProgram(const Shader& program) = 0;
        virtual void bindTexture(unsigned texture) = 0;
        // The benchmark breakdown: a named part, or sprite item's part.
        virtual void timePart(const std::string& name) = 0;
        virtual void timeSprite(std::size_t item) = 0;

    protected:
        ~Draws() = default;
    };

    FrameSavings(Draws& draws, const PassPlan& plan, const ScreenEffects& effects);

    // A new context: the programs the savings draw with, whether the window
    // holds pixels as the picture does; GL names of an earlier context
    // forgotten. Plain frames (every frame drawn whole) save nothing.
    void contextMade(Shader* texelCopy, Shader* fade);
    void setPlainFrames(bool plain) { mPlainFrames = plain; }
    // Forgets what the off-screen picture, the window and the kept picture
    // hold; invalidate also what the last direct pass was.
    void forget();
    void invalidate();

    // The hooks of the draws outside the pass (GraphicsSystem::PrepareDraw
    // and the rest).
    void prepareDraw();
    void prepareDrawWithin(const glm::vec2& lo, const glm::vec2& hi);
    bool finishFrame();
    void presented(bool backBufferKept) { mDamage.presented(backBufferKept); }

    // The pass, in turn: whether it is drawn (a pass into the picture that
    // would draw what it holds is not; the frame's earlier draws caught up
    // otherwise); once planned, maybe straight into the window; the kept
    // picture's share of it (the number of items it stands for); the boxes
    // the pass draws within (nullptr for whole); each sprite's soft alpha;
    // the pass's end.
    bool startPass();
    void chooseTarget();
    std::size_t drawKept();
    const std::vector<PixelCover::Box>* clip() const;
    void markSoftSprite(std::size_t item);
    void passDrawn() { mDrawingPass = false; }

    // The overlays: whether the pass goes straight into the window, pixels
    // the glitch overlay may leave at soft alpha, a fade that shows.
    bool direct() const { return mDirect; }
    void markSoft(const PixelCover::Box& box) { mSoftAlpha.mark(box); }
    void fadeShown();

    // Readies the copy of the picture and tells whether to make it: after a
    // direct pass its multiply by alpha is drawn instead (false); into a
    // window that shows this copy already, false; into another target, the
    // frame's earlier draws are caught up first.
    bool startCopy();

private:
    void checkWindowFormat();
    bool directPassPossible() const;
    void startDirectPass();
    void finishDirectPass();
    // Colour and alpha times alpha over the tiles, what the copy writes.
    void multiplyAlpha(const AlphaTiles& tiles);
    // The draws of the pass told to mDamage with their keys before any is
    // drawn (kept: how many the kept picture stands for).
    WindowDamage::Redraw planDamage(std::size_t kept);
    // The boxes of tiles a clipped frame takes in after its pass, drawn as
    // the frame has them so far.
    void catchUp(const std::vector<PixelCover::Box>& boxes);
    void catchUpCopy();
    void copyKey(FrameReuse::Key& key) const;
    // The kept picture copied to the target over the boxes: a blit per box
    // for the whole target (less the holes) or a few boxes, else one
    // texel-for-pixel draw over them all; and over the boxes less where
    // later opaque pictures paint.
    void copyKept(const std::vector<PixelCover::Box>& boxes, unsigned target, bool whole);
    void copyKeptOver(const std::vector<PixelCover::Box>& over, unsigned target);

    Draws& mDraws;
    const PassPlan& mPlan;
    const ScreenEffects& mEffects;
    Shader* mTexelCopy = nullptr;
    Shader* mFade = nullptr;
    bool mPlainFrames = false;
    // Inside the pass (or a catch-up): the draws need no preparing.
    bool mDrawingPass = false;
    // The copy's key and whether the pass, the copy and the swap are needed.
    FrameReuse::Key mCopyKey;
    FrameReuse mReuse;
    // The kept picture: its planner, the run it is planned on, its frame
    // buffer and size, the number of items it stands for in this frame, and
    // a count raised whenever it is drawn or forgotten.
    KeptLayers mKept;
    FramePlan::KeptRun mKeptRun;
    unsigned mKeptFrame = 0;
    unsigned mKeptTexture = 0;
    unsigned mKeptDepth = 0;
    int mKeptWidth = 0;
    int mKeptHeight = 0;
    std::size_t mKeptItems = 0;
    std::uint64_t mKeptDrawing = 0;
    unsigned mKeptCopyArray = 0;
    unsigned mKeptCopyBuffer = 0;
    // The tiles the draws after the kept copy changed, this frame's and the
    // last presented one's, and the draws told to it this frame.
    WindowDamage mDamage;
    std::vector<FramePlan::Draw> mDamageDraws;
    // The pass straight into the window: whether the window's pixels are
    // the picture's kind, whether this frame's pass went there, the key of
    // the last one that did with nothing else drawn in its frame (the same
    // pass again then goes into the picture, so that the frames after it can
    // be left out; a frame that draws more, the text of a level, makes the
    // picture change every frame anyway), the tiles its soft-alpha draws
    // touched, whether their multiply is made this frame, and the triangles
    // over them.
    bool mWindowLikePicture = false;
    bool mDirect = false;
    FrameReuse::Key mLastDirectKey;
    AlphaTiles mSoftAlpha;
    bool mSoftAlphaDone = false;
    unsigned mSoftArray = 0;
    unsigned mSoftBuffer = 0;
};
