# cmake -DIN=<file.catalogue> -DOUT=<file.cpp> -DNAME=<symbol> -P EmbedCatalogue.cmake
# Writes a source that holds the catalogue table as the string constant <symbol>.
file(READ ${IN} content)
file(WRITE ${OUT} "// Generated from ${IN}. Do not edit.\n#include <string_view>\nextern const std::string_view ${NAME};\nconst std::string_view ${NAME} = R\"catalogue(${content})catalogue\";\n")
