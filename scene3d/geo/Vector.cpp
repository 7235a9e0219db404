/*
 * Does the arithmetic behind the azimuths of Geopunctus. Components are held twice, as members and
 * as the array GetV exposes, and SetV writes both, so changes must go through it.
 */
#include "scene3d/geo/Vector.h"

#include <cmath>

namespace halvo {

void Vector::SetV(double X, double Y, double Z) {
  m_X = m_V[0] = X;
  m_Y = m_V[1] = Y;
  m_Z = m_V[2] = Z;
}

double Vector::GetLength() const { return std::sqrt(m_X * m_X + m_Y * m_Y + m_Z * m_Z); }

void Vector::Normalize() {
  const double length = GetLength();
  SetV(m_X / length, m_Y / length, m_Z / length);
}

bool Vector::operator==(const Vector& other) const {
  return m_X == other.m_X && m_Y == other.m_Y && m_Z == other.m_Z;
}

Vector Vector::operator+(const Vector& other) const { return Vector(m_X + other.m_X, m_Y + other.m_Y, m_Z + other.m_Z); }

Vector Vector::operator-(const Vector& other) const { return Vector(m_X - other.m_X, m_Y - other.m_Y, m_Z - other.m_Z); }

Vector Vector::operator*(double scale) const { return Vector(m_X * scale, m_Y * scale, m_Z * scale); }

double Vector::operator*(const Vector& other) const { return m_X * other.m_X + m_Y * other.m_Y + m_Z * other.m_Z; }

// The cross product, so the order of operands matters: X ^ Y is +Z and Y ^ X is -Z.
Vector Vector::operator^(const Vector& other) const {
  return Vector(m_Y * other.m_Z - m_Z * other.m_Y, m_Z * other.m_X - m_X * other.m_Z, m_X * other.m_Y - m_Y * other.m_X);
}

double Vector::AngleToVector(const Vector& Rhs) const {
  return std::acos((*this * Rhs) / (GetLength() * Rhs.GetLength())) * 57.29577950560105;
}

// The angle to north cannot tell east from west, so a negative X mirrors it: (-1, 0, 0) gives 90,
// then 270. Z takes part in the angle; pass 0 there for a ground direction, as CalculateAzimuth
// does.
double Vector::GetAzimuth() const {
  const double angle = AngleToVector(Vector(0, 1, 0));
  return m_X < 0 ? 360 - angle : angle;
}

}  // namespace halvo
