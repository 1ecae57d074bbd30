"""Exact belt geometry worked out apart from the program, for the tests' expected values."""
import math


def exact_centre_distance(d1, d2, length):
    """The centre distance at which a line of the length runs tangent around both circles (bisection)."""
    r1, r2 = d1 / 2, d2 / 2
    delta = r2 - r1

    def excess(a):
        wrap = 2 * delta * math.asin(delta / a) if delta else 0.0
        return 2 * math.sqrt(a * a - delta * delta) + math.pi * (r1 + r2) + wrap - length

    low, high = abs(delta) + 1e-12, max(2 * abs(delta), length)
    for _ in range(200):
        middle = (low + high) / 2
        if excess(middle) < 0:
            low = middle
        else:
            high = middle
    return (low + high) / 2
