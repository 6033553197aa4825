/*
 * Composes and inverts 2D transforms x' = a x + c y + tx, y' = b x + d y + ty; then() applies this
 * one first, so scaling by 2 then moving by 5 takes x = 1 to 7.
 */
#include "engine/Node.h"

namespace engine {

Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.c * b,       o.b * a + o.d * b,       o.a * c + o.c * d,
            o.b * c + o.d * d,       o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};  // a zero scale collapses everything to a point
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
