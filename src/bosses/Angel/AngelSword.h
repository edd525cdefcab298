#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

class AngelSwordPiece;
namespace engine {
struct Template;
class Transform;
} // namespace engine

// A sword of the Angel: a chain of identical pieces below the sword object. Drawing lines them up
// along the sword's down direction one after another, undrawing slides them back into the hilt, and
// an impale sends the chain out across the screen: each time it leaves the screen it comes back in
// from an edge, aimed at the target, until its length is used up, and then it travels the same way
// back.
class AngelSword : public engine::Component {
public:
    // One straight run of an impale, in world space.
    struct SwordSegment {
        engine::Vector3 startPoint;
        // The first step point outside the screen band, or where the pieces ran out.
        engine::Vector3 endPoint;
        float segmentLength = 0;
        int segmentPieceCount = 0;
        engine::Vector3 direction;
    };

    // How many pieces a sword makes beyond its first.
    static constexpr int kPieceCount = 20;
    // Half a spacing outside the screen's edges, where a re-entering impale starts.
    static constexpr float kBandMargin = 0.3f;

    engine::Transform* myTransform() const { return mytransform; }

    bool attacking = false;
    const engine::Template* swordPieceTemplate = nullptr;
    // Index 0 nearest the hilt, the last the tip.
    std::vector<AngelSwordPiece*> pieces;
    // How many pieces, counted from the tip, the last draw or undraw used.
    int activePieceCount = 0;

    void Awake() override;
    void Start() override;

    void GenerateSword(int pieceCount);
    void DrawSword(float duration, int pieceCount, float spacing);
    void UndrawSword(float duration, int pieceCount, float spacing);
    void Impale(float speed, engine::Transform* target, float spacing);
    void BrokeAllPieces();

    engine::Routine DrawSwordRoutine(float duration, int pieceCount, float spacing);
    engine::Routine ImpaleRoutine(float speed, float spacing);
    engine::Routine ImpaleRetreat(float spacing, float speed);

    // The segments of the impale under way (or the last one).
    const std::vector<SwordSegment>& segments() const { return segments_; }

private:
    int TipIndex() const { return static_cast<int>(pieces.size()) - 1; }
    bool TipMoving() const;
    // Adds the segment from `start` along `direction`, one spacing a step, until it leaves the band or
    // the pieces run out.
    const SwordSegment& NextSegment(engine::Vector3 start, engine::Vector3 direction, float spacing,
                                    int& piecesLeft);
    // Sends the pieces from the tip down to `first` on along the segments so far.
    void AdvancePieces(int first, float spacing, float speed, float stepDelay);
    // Where a piece on the chain ends when it travels `distance` further from where it is.
    void Route(int index, float distance, bool firstSegment);
    engine::Vector3 TargetPosition() const;

    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::Transform> target_;
    std::vector<SwordSegment> segments_;
    // One piece's route, reused for every piece.
    std::vector<engine::Vector3> routeEnds_;
    std::vector<engine::Vector3> routeStarts_;
    std::vector<engine::Vector3> routeDirections_;
};
