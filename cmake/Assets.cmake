# Builds ${CMAKE_BINARY_DIR}/Resources, the folder the salon executable finds next to itself:
#   assets/art/**/NAME.svg (+ NAME.sprite) -> Resources/**/NAME.png (+ NAME.sprite), by rsvg-convert
#   assets/Resources/**                    -> Resources/**, unchanged
#   assets/sound/**/NAME.json              -> Resources/**/NAME.wav, by tools/assetgen
# One custom command per file, so a build redoes only what changed. The folder belongs to salon_assets:
# files in it that no source makes any more are removed at configure time, so that a deleted asset does
# not live on in a build folder.

find_program(SALON_RSVG_CONVERT rsvg-convert)
if(NOT SALON_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found; it renders assets/art/**/*.svg to PNG. "
                      "Install it with 'apt-get install librsvg2-bin' (or run scripts/install-deps.sh).")
endif()

set(SALON_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
set(SALON_RESOURCES_DIR ${CMAKE_BINARY_DIR}/Resources)
file(MAKE_DIRECTORY ${SALON_RESOURCES_DIR})
set_property(GLOBAL PROPERTY SALON_ASSET_OUTPUTS "")

if(SALON_TESTS)
  # Before the subdirectory, or its tests would not reach ctest.
  enable_testing()
endif()
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/assetgen ${CMAKE_BINARY_DIR}/tools/assetgen)

# Two sources for one resource would make the build order decide which one ships.
function(salon_claim_resource output source)
  get_property(owner GLOBAL PROPERTY "SALON_ASSET_OWNER:${output}")
  if(owner)
    message(FATAL_ERROR "Two asset sources make the same resource ${output}:\n  ${owner}\n  ${source}\n"
                        "Rename one of them.")
  endif()
  set_property(GLOBAL PROPERTY "SALON_ASSET_OWNER:${output}" "${source}")
  set_property(GLOBAL APPEND PROPERTY SALON_ASSET_OUTPUTS "${output}")
endfunction()

# copy_if_different keeps the old time stamp when nothing changed; the touch settles it, or the
# command would run on every build after its source was merely touched.
function(salon_copy_resource source output)
  salon_claim_resource(${output} ${source})
  file(RELATIVE_PATH shown ${SALON_ASSETS_DIR} ${source})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
    COMMAND ${CMAKE_COMMAND} -E touch_nocreate ${output}
    DEPENDS ${source}
    COMMENT "Copying ${shown}"
    VERBATIM)
endfunction()

# The sidecar's optional "scale" (default 1) becomes rsvg-convert's --zoom. It is read here, so the
# sidecar is also a configure dependency: editing it re-reads the scale.
function(salon_sprite_zoom sidecar out_var)
  set(zoom 1)
  if(EXISTS ${sidecar})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sidecar})
    file(READ ${sidecar} content)
    string(JSON root_type ERROR_VARIABLE error TYPE "${content}")
    if(error)
      message(WARNING "${sidecar}: not valid JSON (${error}); rendering at scale 1.")
    elseif(NOT root_type STREQUAL "OBJECT")
      message(WARNING "${sidecar}: must be a JSON object, not ${root_type}; rendering at scale 1.")
    else()
      string(JSON scale_type ERROR_VARIABLE missing TYPE "${content}" scale)
      if(NOT missing)
        string(JSON scale GET "${content}" scale)
        if(scale_type STREQUAL "NUMBER" AND scale GREATER 0 AND scale LESS_EQUAL 64)
          set(zoom ${scale})
        else()
          message(WARNING "${sidecar}: \"scale\" must be a number above 0 and at most 64, not ${scale}; "
                          "rendering at scale 1.")
        endif()
      endif()
    endif()
  endif()
  set(${out_var} ${zoom} PARENT_SCOPE)
endfunction()

# Art: SVG -> PNG, with its sidecar copied beside it.
file(GLOB_RECURSE SALON_ART_SVGS CONFIGURE_DEPENDS ${SALON_ASSETS_DIR}/art/*.svg)
file(GLOB_RECURSE SALON_ART_SIDECARS CONFIGURE_DEPENDS ${SALON_ASSETS_DIR}/art/*.sprite)
foreach(svg IN LISTS SALON_ART_SVGS)
  file(RELATIVE_PATH rel ${SALON_ASSETS_DIR}/art ${svg})
  cmake_path(REPLACE_EXTENSION rel LAST_ONLY .png OUTPUT_VARIABLE png_rel)
  set(png ${SALON_RESOURCES_DIR}/${png_rel})
  cmake_path(GET png PARENT_PATH png_dir)
  cmake_path(REPLACE_EXTENSION svg LAST_ONLY .sprite OUTPUT_VARIABLE sidecar)
  salon_claim_resource(${png} ${svg})
  salon_sprite_zoom(${sidecar} zoom)
  set(depends ${svg})
  if(EXISTS ${sidecar})
    list(APPEND depends ${sidecar})
    cmake_path(REPLACE_EXTENSION png LAST_ONLY .sprite OUTPUT_VARIABLE sidecar_out)
    salon_copy_resource(${sidecar} ${sidecar_out})
  endif()
  # Rendered beside the target and renamed over it, so a failed run leaves no PNG that looks up to date.
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${SALON_RSVG_CONVERT} --zoom ${zoom} --output ${png}.tmp ${svg}
    COMMAND ${CMAKE_COMMAND} -E rename ${png}.tmp ${png}
    DEPENDS ${depends}
    COMMENT "Rendering art/${rel}"
    VERBATIM)
endforeach()
foreach(sidecar IN LISTS SALON_ART_SIDECARS)
  cmake_path(REPLACE_EXTENSION sidecar LAST_ONLY .svg OUTPUT_VARIABLE svg)
  if(NOT EXISTS ${svg})
    message(WARNING "${sidecar}: no ${svg} beside it; the sidecar is not used.")
  endif()
endforeach()

# Resources: copied as they are.
file(GLOB_RECURSE SALON_PLAIN_RESOURCES CONFIGURE_DEPENDS ${SALON_ASSETS_DIR}/Resources/*)
foreach(source IN LISTS SALON_PLAIN_RESOURCES)
  file(RELATIVE_PATH rel ${SALON_ASSETS_DIR}/Resources ${source})
  salon_copy_resource(${source} ${SALON_RESOURCES_DIR}/${rel})
endforeach()

# Sound: recipe -> WAV, rerun when the recipe or the generator changes.
file(GLOB_RECURSE SALON_SOUND_RECIPES CONFIGURE_DEPENDS ${SALON_ASSETS_DIR}/sound/*.json)
foreach(recipe IN LISTS SALON_SOUND_RECIPES)
  file(RELATIVE_PATH rel ${SALON_ASSETS_DIR}/sound ${recipe})
  cmake_path(REPLACE_EXTENSION rel LAST_ONLY .wav OUTPUT_VARIABLE wav_rel)
  set(wav ${SALON_RESOURCES_DIR}/${wav_rel})
  salon_claim_resource(${wav} ${recipe})
  add_custom_command(
    OUTPUT ${wav}
    COMMAND assetgen ${recipe} ${wav}
    DEPENDS ${recipe} assetgen
    COMMENT "Synthesising sound/${rel}"
    VERBATIM)
endforeach()

get_property(SALON_ASSET_OUTPUTS GLOBAL PROPERTY SALON_ASSET_OUTPUTS)
file(GLOB_RECURSE SALON_BUILT_RESOURCES LIST_DIRECTORIES false ${SALON_RESOURCES_DIR}/*)
foreach(built IN LISTS SALON_BUILT_RESOURCES)
  get_property(owner GLOBAL PROPERTY "SALON_ASSET_OWNER:${built}")
  if(NOT owner)
    file(RELATIVE_PATH rel ${SALON_RESOURCES_DIR} ${built})
    message(STATUS "Removing Resources/${rel}: no asset source makes it any more")
    file(REMOVE ${built})
  endif()
endforeach()

add_custom_target(salon_assets ALL DEPENDS ${SALON_ASSET_OUTPUTS})
