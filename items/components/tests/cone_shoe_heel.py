#!/usr/bin/python3
# Worked values of the cone shoe's heel, independently: the heel line from the branch end's near side,
# shoe angle flatter than the branch, cut with the cone's top line (shapely).
from math import atan, degrees, radians, sin, cos, hypot
from shapely.geometry import LineString
def case(D1, D2, L, d, length, b, foot, a):
    k = (D1/2 - D2/2) / L
    s = degrees(atan(k))
    p = cos(radians(s)) * d / sin(radians(s + b))
    F = foot + p
    rF = D1/2 - k*F
    px = F + length*cos(radians(b)) - d*sin(radians(b))
    py = rF + length*sin(radians(b)) + d*cos(radians(b))
    far = 10 * (L + D1)
    heel = LineString([(px, py), (px - far*cos(radians(b - a)), py - far*sin(radians(b - a)))])
    top = LineString([(-far, D1/2 + k*far), (L + far, D2/2 - k*far)])
    H = heel.intersection(top)
    return F, H.x, hypot(px - H.x, py - H.y)
for c in [(400,200,600,100,150,90,200,30),(400,200,600,100,150,70,200,20),(400,400,600,100,150,90,200,30),
          (16,8,24,4,6,90,8,30),(16,8,24,4,6,70,8,20)]:
    F, xh, lh = case(*c)
    print(c, "F %.9f heelFoot %.9f heel %.9f" % (F, xh, lh))
