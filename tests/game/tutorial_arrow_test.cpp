// The tutorial's pointer arrow: at every line of its table the tip points
// from where the arrow stands at what the line names, as the entity file
// places it, and the arrow bobs along the way its tip points.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "core/math/matrix3x3.h"
#include "tutorial_arrow.h"

namespace {

constexpr float kRadians = 0.017453292f;

rapidjson::Document readJson(const std::string& relative) {
    std::ifstream in(std::string(OMBRELUNE_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    EXPECT_FALSE(doc.HasParseError()) << relative;
    return doc;
}

// Name -> position of every entity of the tutorial's scene.
std::map<std::string, Vector2D> tutorialPlaces() {
    const rapidjson::Document doc = readJson("resources/file/entities/tutorial.json");
    std::map<std::string, Vector2D> places;
    if (!doc.IsArray()) return places;
    for (const auto& entity : doc.GetArray()) {
        for (const auto& part : entity["entity"].GetArray()) {
            const auto& c = part["component"];
            if (!c.HasMember("default") || !c.HasMember("transform")) continue;
            const auto& p = c["transform"]["mPosition"];
            places[c["default"]["mName"].GetString()] = Vector2D(p[0].GetFloat(), p[1].GetFloat());
        }
    }
    return places;
}

// The tip's direction on screen at the given rotation: the picture's tip
// points down (tools/art/ui.py draws the head at the bottom of the frame),
// turned as the renderer turns the quad.
Vector2D drawnTip(float rotation) {
    Matrix3x3 turn;
    Mtx33RotDeg(turn, rotation);
    return turn * Vector2D(0.0f, -1.0f);
}

float degreesBetween(const Vector2D& a, const Vector2D& b) {
    const float dot = a.x * b.x + a.y * b.y;
    const float cross = a.x * b.y - a.y * b.x;
    return std::fabs(std::atan2(cross, dot)) / kRadians;
}

TEST(TutorialArrow, TipPointsAtWhatEachLineNames) {
    const std::map<std::string, Vector2D> places = tutorialPlaces();
    ASSERT_FALSE(places.empty());
    const rapidjson::Document tuning = readJson("resources/file/minigames/tutorial.json");
    const auto& boiling = tuning["minigames"][0]["boiling"];
    // The boiling game writes its count of heats with its top at this
    // distance from the window's top; the arrow points into the text.
    const Vector2D heatCount(boiling["HeatLvlTxtX"].GetFloat(), 1080.0f - boiling["HeatLvlTxtY"].GetFloat());

    ASSERT_FALSE(TutorialArrow::Steps().empty());
    for (const TutorialArrow::Step& step : TutorialArrow::Steps()) {
        const std::string what = step.target ? step.target : "the heat count";
        SCOPED_TRACE("line " + std::to_string(step.line) + ": " + what);
        Vector2D target = step.point;
        if (step.target) {
            ASSERT_TRUE(places.count(step.target)) << "no entity of that name";
            target = places.at(step.target);
        } else {
            EXPECT_LT(std::hypot(target.x - heatCount.x, target.y - heatCount.y), 60.0f);
        }
        const Vector2D to(target.x - step.place.x, target.y - step.place.y);
        const float distance = std::hypot(to.x, to.y);
        // Close enough to read as pointing at it, clear of it, and whole on
        // a 1920 x 1080 screen (the picture is 120 pixels square).
        EXPECT_GT(distance, 100.0f);
        EXPECT_LT(distance, 700.0f);
        EXPECT_TRUE(step.place.x >= 60.0f && step.place.x <= 1860.0f && step.place.y >= 60.0f &&
                    step.place.y <= 1020.0f);

        const float rotation = TutorialArrow::RotationTowards(step.place, target);
        EXPECT_LT(degreesBetween(drawnTip(rotation), to), 1.0f);
        // The bob runs along the tip's direction.
        const Vector2D bob = TutorialArrow::TipDirection(rotation);
        EXPECT_LT(degreesBetween(bob, drawnTip(rotation)), 0.5f);
        EXPECT_NEAR(std::hypot(bob.x, bob.y), 1.0f, 1e-4f);
    }
}

// "Up in the corner is the task list": the line that sent the arrow at the
// kitchen wall.
TEST(TutorialArrow, TaskListLineNamesTheTaskList) {
    bool found = false;
    for (const TutorialArrow::Step& step : TutorialArrow::Steps()) {
        if (step.line != 9) continue;
        found = true;
        ASSERT_NE(step.target, nullptr);
        EXPECT_EQ(std::string(step.target), "TaskList");
    }
    EXPECT_TRUE(found);
}

}  // namespace
