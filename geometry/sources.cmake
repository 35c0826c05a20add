# The Windows-free layers' sources, relative to the source root: included by
# geometry/CMakeLists.txt and by the native build (tests/native), so the two
# compile the same files.
set(RW_BASE_SOURCES base/error_report.cpp base/utf16.cpp)
set(RW_GEOMETRY_SOURCES
  geometry/point.cpp
  geometry/circle.cpp
  geometry/round.cpp
  geometry/spline.cpp
  geometry/func_xy.cpp
  geometry/path.cpp
  geometry/svg_path.cpp
  geometry/svg_write.cpp
  geometry/path_cubics.cpp
  geometry/path_measure.cpp
  geometry/knot_path.cpp
  geometry/place_on_path.cpp
  geometry/parallel_place.cpp
  geometry/area_raster.cpp
)
