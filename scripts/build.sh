# Sourced by ./play and ./check, with ROOT set to the top of the repository.

is_debian_12() {
  [ -r /etc/os-release ] && (. /etc/os-release && [ "$ID" = debian ] && [ "${VERSION_ID:-}" = 12 ])
}

install_packages() {
  local packages missing=() as_root=()
  mapfile -t packages < <(sed -E '/^(#|$)/d' "$ROOT/packages.txt")
  if ! is_debian_12; then
    echo "This is not Debian 12. Zindo needs your system's equivalents of: ${packages[*]}" >&2
    return
  fi
  for package in "${packages[@]}"; do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
      missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Without sudo, install these as root first: apt-get install ${missing[*]}" >&2
      return 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  (cd "$ROOT" && cmake --preset "$preset" --log-level=WARNING >/dev/null &&
    cmake --build --preset "$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
      --target "${@:-all}")
}

# Each folder of src/ may include the engine, the core and the folders before it (ARCHITECTURE.md).
check_layers() {
  local core=" resources framework progress bridges puzzle "
  local later=(physics gimmicks stages ads desktop collab screens userstage services devtools app)
  local allowed=" engine$core" folder used status=0
  for folder in engine $core "${later[@]}"; do
    for used in $(grep -rhoE '^#include "[a-z_]+/' "$ROOT/src/$folder" | cut -d'"' -f2 | tr -d / | sort -u); do
      [ "$used" = "$folder" ] && continue
      if [ "$folder" = engine ] || [[ "$allowed " != *" $used "* ]]; then
        echo "src/$folder may not include $used/" >&2
        status=1
      fi
    done
    [[ "$core" == *" $folder "* ]] || [ "$folder" = engine ] || allowed+="$folder "
  done
  return $status
}
