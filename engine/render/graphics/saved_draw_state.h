#pragma once

#include <array>

#include <GL/glew.h>

// The GL state a draw of the renderer's own changes, taken when made and put
// back when it goes: for a draw made in the middle of someone else's (the
// text's program, vertex array and texture stay theirs).
class SavedDrawState {
public:
    SavedDrawState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mDrawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &mReadFramebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &mProgram);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &mVertexArray);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &mActiveUnit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &mTexture);
        mBlend = glIsEnabled(GL_BLEND) == GL_TRUE;
        mScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        glGetIntegerv(GL_SCISSOR_BOX, mScissorBox.data());
    }
    ~SavedDrawState() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(mDrawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(mReadFramebuffer));
        glUseProgram(static_cast<GLuint>(mProgram));
        glBindVertexArray(static_cast<GLuint>(mVertexArray));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(mTexture));
        glActiveTexture(static_cast<GLenum>(mActiveUnit));
        glScissor(mScissorBox[0], mScissorBox[1], mScissorBox[2], mScissorBox[3]);
        if (mScissor) {
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

    // Blending was on (the caller puts it back its own way).
    bool blend() const { return mBlend; }

private:
    GLint mDrawFramebuffer = 0;
    GLint mReadFramebuffer = 0;
    GLint mProgram = 0;
    GLint mVertexArray = 0;
    GLint mActiveUnit = 0;
    GLint mTexture = 0;
    bool mBlend = false;
    bool mScissor = false;
    std::array<GLint, 4> mScissorBox{};
};
