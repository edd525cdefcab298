#include "bosses/Angel/AngelSword.h"

#include "bosses/Angel/AngelSwordPiece.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

namespace {
// The pause between the impale's last segment and its way back, and after the way back.
constexpr float kBeforeRetreat = 0.5f;
constexpr float kAfterRetreat = 0.15f;

bool Active(const AngelSwordPiece* piece) {
    return piece->gameObject()->activeSelf();
}
} // namespace

void AngelSword::Awake() {
    mytransform = transform();
    // Every segment takes at least one piece, so an impale never has more segments than pieces.
    segments_.reserve(kPieceCount + 1);
    routeEnds_.reserve(kPieceCount + 1);
    routeStarts_.reserve(kPieceCount + 1);
    routeDirections_.reserve(kPieceCount + 1);
}

void AngelSword::Start() {
    GenerateSword(kPieceCount);
}

void AngelSword::GenerateSword(int pieceCount) {
    if (!swordPieceTemplate)
        return;
    while (static_cast<int>(pieces.size()) < pieceCount + 1) {
        engine::GameObject* object = engine::Instantiate(*swordPieceTemplate);
        object->transform()->SetParent(mytransform, true);
        object->transform()->setLocalPosition({});
        pieces.push_back(object->GetComponent<AngelSwordPiece>());
        object->SetActive(false);
    }
}

void AngelSword::DrawSword(float duration, int pieceCount, float spacing) {
    StartRoutine(DrawSwordRoutine(duration, pieceCount + 1, spacing));
}

engine::Routine AngelSword::DrawSwordRoutine(float duration, int pieceCount, float spacing) {
    attacking = true;
    const int count = static_cast<int>(pieces.size());
    const int used = std::min(pieceCount, count);
    activePieceCount = used;
    const int first = count - used;
    // The tip, drawn first, reaches the end of the blade in exactly `duration`; each further piece
    // leaves the hilt one spacing behind the one before.
    const float speed = spacing * static_cast<float>(used - 1) / duration;
    const float stepDelay = spacing / speed;
    for (int i = count - 1; i >= first; --i) {
        AngelSwordPiece* piece = pieces[static_cast<size_t>(i)];
        if (!Active(piece)) {
            co_await engine::WaitForSeconds(stepDelay);
            piece->gameObject()->SetActive(true);
        }
        piece->LocalMove({0, -spacing * static_cast<float>(i - first), 0}, speed);
    }
    co_await engine::WaitWhile([this] { return TipMoving(); });
    attacking = false;
}

void AngelSword::UndrawSword(float duration, int pieceCount, float spacing) {
    const int count = static_cast<int>(pieces.size());
    if (count == 0)
        return;
    const int kept = std::min(pieceCount + 1, count);
    activePieceCount = kept;
    const int n = count - kept;
    // The piece that ends at the hilt has the longest way; every piece takes as long as it does.
    const float speed = std::abs(pieces[static_cast<size_t>(n)]->transform()->localPosition().y) / duration;
    for (int i = 0; i < count; ++i) {
        AngelSwordPiece* piece = pieces[static_cast<size_t>(i)];
        if (!Active(piece))
            continue;
        if (i < n)
            piece->LocalMove({}, speed, true);
        else
            piece->LocalMove({0, -spacing * static_cast<float>(i - n), 0}, speed);
    }
}

void AngelSword::Impale(float speed, engine::Transform* target, float spacing) {
    target_ = target;
    StartRoutine(ImpaleRoutine(speed, spacing));
}

void AngelSword::BrokeAllPieces() {
    for (AngelSwordPiece* piece : pieces)
        piece->Broke({});
    attacking = false;
}

engine::Routine AngelSword::ImpaleRoutine(float speed, float spacing) {
    attacking = true;
    if (pieces.empty()) {
        attacking = false;
        co_return;
    }
    for (AngelSwordPiece* piece : pieces) {
        piece->currentSegmentIndex = 0;
        if (!Active(piece))
            piece->transform()->setLocalPosition({});
    }
    // The spacing of a drawn blade, measured in the world.
    if (const float scale = std::abs(pieces[0]->transform()->localScale().x); scale > 0)
        spacing /= scale;
    const int count = static_cast<int>(pieces.size());
    float lengthLeft = spacing * static_cast<float>(count - 2);
    engine::Vector3 direction = mytransform->up() * -1.f;
    engine::Vector3 start = mytransform->position();
    const float minX = Static::MinX() - kBandMargin;
    const float minY = Static::MinY() - kBandMargin;
    const float stepDelay = spacing / speed;
    int first = TipIndex();
    int piecesLeft = count - 1;
    segments_.clear();
    while (lengthLeft > 0 && piecesLeft > 0) {
        const SwordSegment& segment = NextSegment(start, direction, spacing, piecesLeft);
        first -= segment.segmentPieceCount;
        lengthLeft -= segment.segmentLength;
        AdvancePieces(first, spacing, speed, stepDelay);
        co_await engine::WaitWhile([this] { return TipMoving(); });
        if (lengthLeft <= 0)
            break;
        // Back in from half a spacing beyond the bottom edge under the target, or the left or right
        // edge level with it, aimed at where the target is now.
        const float outside = spacing / 2;
        const engine::Vector3 target = TargetPosition();
        if (engine::Random::value() < 0.5f)
            start = {target.x, minY - outside, 0};
        else if (engine::Random::value() < 0.5f)
            start = {minX - outside, target.y, 0};
        else
            start = {-(minX - outside), target.y, 0};
        direction = engine::Vector3{target.x - start.x, target.y - start.y, 0}.normalized();
    }
    co_await engine::WaitForSeconds(kBeforeRetreat);
    co_await ImpaleRetreat(spacing, speed);
}

const AngelSword::SwordSegment& AngelSword::NextSegment(engine::Vector3 start, engine::Vector3 direction,
                                                        float spacing, int& piecesLeft) {
    const float minX = Static::MinX() - kBandMargin;
    const float minY = Static::MinY() - kBandMargin;
    const auto inside = [minX, minY](engine::Vector3 p) {
        return minX < p.x && p.x < -minX && minY < p.y && p.y < -minY;
    };
    --piecesLeft;
    int steps = 1;
    float length = 0;
    engine::Vector3 end = start;
    for (;;) {
        end += direction * spacing;
        length += spacing;
        if (!inside(end))
            break;
        const bool ranOut = piecesLeft == 0;
        --piecesLeft;
        ++steps;
        if (ranOut)
            break;
    }
    segments_.push_back({start, end, length, steps, (end - start).normalized()});
    return segments_.back();
}

void AngelSword::AdvancePieces(int first, float spacing, float speed, float stepDelay) {
    const int tip = TipIndex();
    const bool firstSegment = segments_.size() == 1;
    const float newLength = segments_.back().segmentLength;
    float delay = 0;
    for (int v = tip; v >= std::max(first, 0); --v) {
        AngelSwordPiece* piece = pieces[static_cast<size_t>(v)];
        const bool active = Active(piece);
        // The pieces already out move on by the new segment's length; the ones that leave the hilt
        // now line up behind them, one spacing apart.
        const bool out =
            v == tip ||
            (active && (piece->currentSegmentIndex != 0 || tip - v >= activePieceCount || !firstSegment));
        Route(v, out ? newLength : spacing * static_cast<float>(v - first), active || v == tip);
        if (!active) {
            piece->gameObject()->SetActive(true);
            delay += stepDelay;
        }
        piece->Move(speed, 0, routeEnds_, routeStarts_, delay, routeDirections_);
    }
}

void AngelSword::Route(int index, float distance, bool fromOwnPosition) {
    routeEnds_.clear();
    routeStarts_.clear();
    routeDirections_.clear();
    AngelSwordPiece* piece = pieces[static_cast<size_t>(index)];
    const engine::Vector3 position = piece->transform()->position();
    const size_t last = segments_.size() - 1;
    size_t s = std::min(static_cast<size_t>(std::max(piece->currentSegmentIndex, 0)), last);
    // On the segment it stands on, a piece that is out starts where it is; a piece that leaves the
    // hilt, and every piece on the segments after, starts at the segment's start.
    engine::Vector3 from = fromOwnPosition ? position : segments_[s].startPoint;
    for (;; ++s) {
        const SwordSegment& segment = segments_[s];
        const float toEnd = engine::Vector3::Distance(from, segment.endPoint);
        routeStarts_.push_back(from);
        routeDirections_.push_back(segment.direction);
        if (distance > toEnd && s < last) {
            routeEnds_.push_back(segment.endPoint);
            distance -= toEnd;
            from = segments_[s + 1].startPoint;
            continue;
        }
        routeEnds_.push_back(distance > toEnd ? segment.endPoint : from + segment.direction * distance);
        piece->currentSegmentIndex = static_cast<int>(s);
        return;
    }
}

engine::Routine AngelSword::ImpaleRetreat(float spacing, float speed) {
    const int tip = TipIndex();
    const int count = static_cast<int>(pieces.size());
    for (int v = tip; v >= 0 && !segments_.empty(); --v) {
        AngelSwordPiece* piece = pieces[static_cast<size_t>(v)];
        routeEnds_.clear();
        routeStarts_.clear();
        routeDirections_.clear();
        // The pieces of the last draw's stub go back to their slots by the hilt; the rest go in.
        const bool stub = v >= count - activePieceCount;
        const int current =
            std::min(std::max(piece->currentSegmentIndex, 0), static_cast<int>(segments_.size()) - 1);
        for (int s = current; s >= 0; --s) {
            const SwordSegment& segment = segments_[static_cast<size_t>(s)];
            routeStarts_.push_back(s == current ? piece->transform()->position() : segment.endPoint);
            const float slot = spacing * static_cast<float>(v - 1 + activePieceCount - tip);
            routeEnds_.push_back(s == 0 && stub ? segment.startPoint + segment.direction * slot
                                                : segment.startPoint);
            routeDirections_.push_back(segment.direction * -1.f);
        }
        piece->MoveReverse(speed, 0, routeEnds_, routeStarts_, routeDirections_, !stub);
    }
    co_await engine::WaitWhile([this] { return TipMoving(); });
    co_await engine::WaitForSeconds(kAfterRetreat);
    attacking = false;
}

bool AngelSword::TipMoving() const {
    return !pieces.empty() && pieces.back()->isMoving();
}

engine::Vector3 AngelSword::TargetPosition() const {
    // A target that is gone is taken as the middle of the bottom edge.
    return target_ ? target_->position() : engine::Vector3{0, Static::MinY(), 0};
}
