# Which sources a build takes: files under a folder named Web/ are the web build's own (the browser's loop,
# fetch, its storage), and the desktop-only files listed here (libcurl, processes, file locks) stay out of it.
set(SALON_DESKTOP_ONLY_SOURCES "/Engine/Net/HttpClient\\.cpp$" "/Engine/Platform/Spawn\\.cpp$"
                               "/SDK/Platforms/PluginThread\\.cpp$")

function(salon_platform_sources list_var)
  set(sources ${${list_var}})
  if(EMSCRIPTEN)
    foreach(pattern IN LISTS SALON_DESKTOP_ONLY_SOURCES)
      list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/Web/[^/]*$")
  endif()
  set(${list_var} ${sources} PARENT_SCOPE)
endfunction()
