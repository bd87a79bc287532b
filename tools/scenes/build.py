"""Entity builders: one entity document per call, in the entity-file format
the engine reads. Positions are given in grid cells (1 cell = 120 px) and
written in pixels; scales are in cells."""
CELL = 120


def px(v):
    return round(v * CELL, 3)


class Scene:
    def __init__(self, art):
        self.art = art
        self.docs = []
        self.sounds = {}     # asset key -> (file, loop)
        self.used = {}       # texture key -> file
        self.layers = {}     # layer group -> entities placed so far

    def sound_asset(self, key, loop=False):
        file, looping = self.art.sound(key)
        self.sounds[key] = (file, looping or loop)

    def add(self, name, group, pos=(0, 0), scale=(1, 1), tex=None, active=True, rot=0.0, flags=None,
            handlers=None, script=None, sounds=None, collision=None, motion=None, glow=False, crop=None, alpha=1.0,
            animate=True, default=None):
        layer = self.layers.get(group, 0)
        self.layers[group] = layer + 1
        comp = {"default": {"mName": name, "mLayer": layer, "mLayerGroup": group, "isActive": active}}
        if pos is not None:
            comp["transform"] = {"mPosition": [px(pos[0]), px(pos[1])], "mScale": [float(scale[0]), float(scale[1])],
                                 "mRotation": float(rot)}
        if crop is not None:
            comp["crop"] = {"mCropValue": float(crop), "isRadial": False}
        if tex is not None:
            entry = self.art.use(tex)
            self.used[tex] = entry["file"]
            comp["render"] = {"mColor": [1.0, 1.0, 1.0], "mAlpha": float(alpha), "mTexture": tex, "mMesh": "quad"}
            anims = entry["animations"]
            if animate and anims:
                comp["animation"] = {"mMaxX": float(entry["columns"]), "mMaxY": float(entry["rows"]),
                                     "default": default or entry["default"] or anims[0]["mName"],
                                     "mAnimationList": [dict(a) for a in anims]}
        if collision is not None:
            w, h, cx, cy = collision
            comp["collision"] = {"mCollisionWidth": px(w), "mCollisionHeight": px(h),
                                 "mCollisionCenterX": px(cx), "mCollisionCenterY": px(cy)}
        if motion is not None:
            comp["motion"] = {"mVelocity": [0.0, 0.0], "mMagnitude": 0.0, "mMass": float(motion)}
        if flags is not None or handlers or script or sounds:
            logic = {"mTypeFlag": list(flags or []), "mSpecificHandler": dict(handlers or {})}
            if script:
                logic["mScriptName"] = script
            comp["logic"] = logic
        if sounds:
            lst = []
            for s in sounds:
                trigger, asset = (s, s) if isinstance(s, str) else (s[0], s[1])
                volume = 1.0 if isinstance(s, str) or len(s) < 3 else s[2]
                once = not isinstance(s, str) and len(s) > 3 and s[3]
                lst.append({"mTrigger": trigger, "mName": asset, "mIsLooping": False, "mPlayOnce": once,
                            "mLoopTime": 0.0, "mVolume": float(volume)})
                self.sound_asset(asset)
            comp["sound"] = {"mSoundList": lst}
        if glow:
            comp["glow"] = {"mColour": [1.0, 0.85, 0.3], "mSize": 0.08, "mIsOn": False}
        self.docs.append({"entity": [{"component": comp}]})
        return len(self.docs) - 1

    def asset_list(self, scripts, fonts=True, text_face="resources/fonts/asepritefont.ttf"):
        """text_face: the file behind the "AsepriteFont" key."""
        textures = [{"key": k, "path": f} for k, f in sorted(self.used.items())]
        sounds = [{"key": k, "path": f, "loop": loop} for k, (f, loop) in sorted(self.sounds.items())]
        font = [{"key": "AsepriteFont", "path": text_face},
                {"key": "E1234", "path": "resources/fonts/E1234.ttf"},
                {"key": "VT323", "path": "resources/fonts/VT323.ttf"}] if fonts else []
        return {"texture": textures, "shader": [], "font": font, "sound": sounds,
                "mesh": [{"key": "quad", "path": "resources/file/data/quad.json"}],
                "script": [{"key": s, "path": "resources/scripts/%s.so" % s} for s in scripts]}
