// Vector: a three-component double vector with the usual operators, the angle between two vectors and the
// compass azimuth of a vector (X east, Y north).
#pragma once

#include <numbers>

namespace halvo {

class Vector {
 public:
  static constexpr double PI = std::numbers::pi;

  Vector() = default;
  Vector(double X, double Y, double Z) { SetV(X, Y, Z); }
  Vector(const Vector& other) { SetV(other.m_X, other.m_Y, other.m_Z); }
  Vector& operator=(const Vector& other) {
    SetV(other.m_X, other.m_Y, other.m_Z);
    return *this;
  }

  double GetX() const { return m_X; }
  double GetY() const { return m_Y; }
  double GetZ() const { return m_Z; }
  void SetX(double X) { SetV(X, m_Y, m_Z); }
  void SetY(double Y) { SetV(m_X, Y, m_Z); }
  void SetZ(double Z) { SetV(m_X, m_Y, Z); }
  void SetV(double X, double Y, double Z);
  // The three components as an array, for calls that take a pointer.
  const double* GetV() const { return m_V; }

  double GetLength() const;
  // Divides by the length; a zero vector gets NaN components.
  void Normalize();

  bool operator==(const Vector& other) const;
  Vector operator+(const Vector& other) const;
  Vector operator-(const Vector& other) const;
  Vector operator*(double scale) const;
  double operator*(const Vector& other) const;
  Vector operator^(const Vector& other) const;

  // Degrees, 0 to 180; NaN to or from a zero vector.
  double AngleToVector(const Vector& Rhs) const;
  // Degrees clockwise from +Y, 0 to 360; NaN for a zero vector.
  double GetAzimuth() const;

 private:
  double m_X = 0;
  double m_Y = 0;
  double m_Z = 0;
  double m_V[3] = {0, 0, 0};
};

}  // namespace halvo
