#!/usr/bin/env python3
"""Writes the dialog files of the launch, menu and loading screens and the
resource list "System.xml" into the bundle's GUI folder (the only argument,
else the repository's). Every control is top level and laid out for
1920 x 1080; a panel's controls carry the panel's ID prefix, so that the
dialog slides them together. The pictures come from tools/make_gui_art.sh.

The look: a night-blue railway backdrop, dark translucent cards with a lilac
rim, blue raised buttons that light up under a finger, white type."""
import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr

GUI = Path(__file__).resolve().parent.parent / "data/bundle/Data/Vision/Samples/Engine/Railux1.2/GUI"
BUTTON_IMAGE = "GUI\\button.png"
BOLD_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

# Fonts of "System.xml": ID, bold, pixel size at 1080 lines (two thirds at 720).
FONTS = [
    ("text", False, 34),
    ("small", False, 30),
    ("button", True, 40),
    ("title", True, 56),
    ("list", False, 36),
]

WHITE = "255,255,255"
MUTED = "184,194,216"
LILAC = "200,160,226"
AMBER = "255,184,120"

# Raised blue buttons; the pressed state is the menu's chosen lilac.
BUTTON_STATES = [
    ("normal", "58,92,160,255"),
    ("mouseover", "96,132,206,255"),
    ("selected", "170,120,200,255"),
    ("disabled", "80,80,80,160"),
]


def attrs(**values) -> str:
    return "".join(f" {k}={quoteattr(str(v))}" for k, v in values.items() if v is not None)


def button(id_, x, y, w, h, text):
    states = "".join(f"\n    <{name}{attrs(color=color)}/>" for name, color in BUTTON_STATES)
    return (f'  <control{attrs(**{"class": "VPushButton", "ID": id_}, x=x, y=y, width=w, height=h)}'
            f'{attrs(image=BUTTON_IMAGE, text=text, font="button", textcolor=WHITE, align="center", valign="center")}>'
            f"{states}\n  </control>")


def label(id_, x, y, w, h, text, font="text", color=WHITE, align="center", visible=None):
    return (f'  <control{attrs(**{"class": "VTextLabel", "ID": id_}, x=x, y=y, width=w, height=h, visible=visible)}'
            f'{attrs(text=text, font=font, textcolor=color, align=align, valign="center")}/>')


def image(id_, x, y, w, h, picture, color=None):
    return (f'  <control{attrs(**{"class": "VImageControl", "ID": id_}, x=x, y=y, width=w, height=h)}'
            f'{attrs(image=picture, color=color)}/>')


def listbox(id_, x, y, w, h, frame):
    """A list inside its frame; the frame is a control of its own, larger by
    a margin, so that the items stand clear of its rim."""
    margin = 24
    return [image(f"{id_}_FRAME", x - margin, y - margin // 2, w + 2 * margin, h + margin, frame),
            (f'  <control{attrs(**{"class": "CustomListCtrl", "ID": id_}, x=x, y=y, width=w, height=h)}'
             f'{attrs(itemheight=64, font="list", textcolor=WHITE, wrap="true")}>'
             f'\n    <mouseover{attrs(textcolor=LILAC)}/>'
             f'\n    <selected{attrs(textcolor="255,214,120")}/>'
             f"\n  </control>")]


def dialog(class_name, comment, controls):
    body = "\n".join(controls)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
            f'<dialog{attrs(**{"class": class_name}, x=0, y=0, width=1920, height=1080)}>\n{body}\n</dialog>\n')


# The cards of the menu's four sub-panels share one frame and one title row.
CARD = (240, 90, 1440, 900)
BACK = (340, 856, 420, 100)
FORWARD = (1160, 856, 420, 100)
CENTRE = (760, 856, 400, 100)


def card(prefix, title):
    x, y, w, h = CARD
    return [image(f"{prefix}_PANEL", x, y, w, h, "GUI\\panel.png"),
            label(f"{prefix}_TITLE", x, y + 20, w, 90, title, font="title")]


def launch():
    controls = [
        image("LAUNCH_BACKGROUND", 0, 0, 1920, 1080, "GUI\\background.png"),
        # The title screen lies under the engine's logo, which fades first;
        # both lie under the language panel, which waits above the screen.
        image("LOGO_CORVANE", 0, 0, 1920, 1080, "GUI\\logo_title.png"),
        image("LOGO_ANARCHY", 0, 0, 1920, 1080, "GUI\\logo_engine.png"),
        image("LANGUAGE_PANEL", 560, 270, 800, 540, "GUI\\panel.png"),
        # Shown before any language is chosen: the title names all three.
        label("LANGUAGE_TITLE", 560, 300, 800, 90, "Language \u00b7 \uc5b8\uc5b4 \u00b7 Sprache", font="title"),
    ]
    for i, (suffix, text) in enumerate([("ENG", "English"), ("KOR", "\ud55c\uad6d\uc5b4"), ("GER", "Deutsch")]):
        controls.append(button(f"LANGUAGE_BUTTON_{suffix}", 660, 420 + i * 122, 600, 100, text))
    return dialog("LaunchDialog", "The first screen: two logos, then the language panel at the first start.", controls)


def menu():
    c = [image("MENU_BACKGROUND", 0, 0, 1920, 1080, "GUI\\background.png")]
    # MAIN: the word mark above four buttons.
    c.append(image("MAIN_TITLE", 640, 100, 640, 240, "GUI\\title.png"))
    for i, (suffix, text) in enumerate([("START", "Start"), ("OPTION", "Options"), ("CREDITS", "Credits"), ("EXIT", "Exit")]):
        c.append(button(f"MAIN_BUTTON_{suffix}", 680, 420 + i * 124, 560, 104, text))
    # START-MAP: the packages of the bundle, then those of Documents.
    c += card("START-MAP", "Choose a map")
    c.append(label("START-MAP_HINT", 240, 200, 1440, 56, "Map packages of the game and of your Documents folder", font="small", color=MUTED))
    # In the hint's place while the package chosen last cannot be read.
    c.append(label("START-MAP_MESSAGE", 240, 200, 1440, 56, "This map package cannot be read.", font="small", color=AMBER, visible="false"))
    c += listbox("START-MAP_LIST", 364, 272, 1192, 548, "GUI\\list_wide.png")
    c.append(button("START-MAP_BUTTON_PREV", *BACK, "Back"))
    c.append(button("START-MAP_BUTTON_NEXT", *FORWARD, "Next"))
    # START-TRACK: scenarios (or routes) on the left, trains on the right.
    c += card("START-TRACK", "Choose a scenario and a train")
    c.append(label("START-TRACK_SCENARIO_TITLE", 350, 200, 590, 56, "Scenario", color=MUTED, align="left"))
    c.append(label("START-TRACK_TRAIN_TITLE", 990, 200, 590, 56, "Train", color=MUTED, align="left"))
    c += listbox("START-TRACK_SCENARIO_LIST", 364, 272, 552, 548, "GUI\\list_half.png")
    c += listbox("START-TRACK_TRAIN_LIST", 1004, 272, 552, 548, "GUI\\list_half.png")
    c.append(button("START-TRACK_BUTTON_PREV", *BACK, "Back"))
    c.append(button("START-TRACK_BUTTON_NEXT", *FORWARD, "Depart"))
    # OPTION: three rows of choices; the menu colours the chosen ones.
    c += card("OPTION", "Options")
    rows = [
        ("LANGUAGE", "Language", [("LANGUAGE_ENG", "English"), ("LANGUAGE_KOR", "\ud55c\uad6d\uc5b4"), ("LANGUAGE_GER", "Deutsch")]),
        ("VISIBILITY", "View distance", [("VISIBILITY_200", "200 m"), ("VISIBILITY_400", "400 m"), ("VISIBILITY_600", "600 m")]),
        ("GYROVIEW", "Tilt to look around in the cab", [("GYROVIEW_ENABLE", "On"), ("GYROVIEW_DISABLE", "Off")]),
    ]
    for r, (name, text, choices) in enumerate(rows):
        top = 212 + r * 208
        c.append(label(f"OPTION_LABEL_{name}", 350, top, 1230, 56, text, color=MUTED, align="left"))
        gap = 40
        width = (1240 - gap * (len(choices) - 1)) // len(choices)
        for k, (suffix, caption) in enumerate(choices):
            c.append(button(f"OPTION_BUTTON_{suffix}", 340 + k * (width + gap), top + 66, width, 96, caption))
    c.append(button("OPTION_BUTTON_CONFIRM", *CENTRE, "Done"))
    # CREDITS: one label per line (a text of the language file holds no line feed).
    c += card("CREDITS", "Credits")
    for i in range(9):
        colour = LILAC if i == 0 else WHITE if i < 7 else MUTED
        c.append(label(f"CREDITS_LINE_{i + 1:02d}", 290, 210 + i * 68, 1340, 60, f"CREDITS_LINE_{i + 1:02d}", color=colour))
    c.append(button("CREDITS_BUTTON_CONFIRM", *CENTRE, "Back"))
    return dialog("MenuDialog", "The main menu: five panels that slide (MAIN, START-MAP, START-TRACK, OPTION, CREDITS).", c)


def loading():
    return dialog("LoadingDialog", "Between the menu and the game: the package's loading image, faded out after the load.",
                  [image("LOADING_IMAGE", 0, 0, 1920, 1080, "GUI\\loading.png")])


def system():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- The GUI's resources: its fonts (the first is the default) and dialogs. -->",
             "<resources>"]
    for id_, bold, size in FONTS:
        face = attrs(file=BOLD_FONT, face=1) if bold else ""
        lines.append(f"  <font{attrs(ID=id_)}{face}{attrs(size=size)}/>")
    for name in ("Launch", "Menu", "Loading", "Game"):
        path = "GUI\\" + name + ".xml"
        lines.append(f"  <dialog{attrs(ID=name.upper(), file=path)}/>")
    lines.append("</resources>")
    return "\n".join(lines) + "\n"


def main() -> None:
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else GUI
    out.mkdir(parents=True, exist_ok=True)
    for name, text in (("Launch.xml", launch()), ("Menu.xml", menu()), ("Loading.xml", loading()), ("System.xml", system())):
        (out / name).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
